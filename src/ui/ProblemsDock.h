// The Template Problems panel: every problem that loading the game folder's
// templates tolerated or stopped at, and the "Internal Data Error" reports of
// the Available tree at the filter date (builder/TemplateProblems), one row
// each with its file, line, template and text. A filter box narrows the rows;
// a double-click asks for the row's template in the Available tree; the
// context menu opens the file's folder or copies the rows as compilers write
// their messages.
#pragma once

#include "templates/TemplateProblem.h"

#include <QDockWidget>

#include <cstdint>
#include <filesystem>
#include <vector>

class QAction;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace kestrel::ui {

class Platform;

class ProblemsDock : public QDockWidget {
    Q_OBJECT

public:
    static constexpr const char* kTitle = "Template Problems";
    // The program that opens a folder in the desktop's file manager.
    static constexpr const char* kOpenProgram = "xdg-open";

    explicit ProblemsDock(Platform& platform, QWidget* parent = nullptr);

    // Shows these problems of the templates of the folder, in their order;
    // the filter stays.
    void setProblems(std::vector<TemplateProblem> problems, std::filesystem::path folder);
    const std::vector<TemplateProblem>& problems() const { return problems_; }

    QLineEdit& filterBox() const { return *filter_; }
    QTreeWidget& list() const { return *list_; }
    // The problems of the rows the filter shows.
    std::vector<const TemplateProblem*> shownProblems() const;
    // Selects the row of the problem (an index into problems()).
    void selectProblem(std::size_t index);

    QAction& copyAction() const { return *copy_; }
    QAction& openLocationAction() const { return *openLocation_; }

signals:
    // A row of a problem about a template was double-clicked.
    void templateChosen(int level, std::uint32_t referenceNumber);

private:
    void applyFilter();
    const TemplateProblem* problemOf(const QTreeWidgetItem* item) const;
    std::vector<const TemplateProblem*> selectedProblems() const;
    void copySelected() const;
    void openSelectedLocation() const;
    void updateActions();

    Platform& platform_;
    std::vector<TemplateProblem> problems_;
    std::filesystem::path folder_;
    QLineEdit* filter_;
    QTreeWidget* list_;
    QAction* copy_;
    QAction* openLocation_;
};

} // namespace kestrel::ui
