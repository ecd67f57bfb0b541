// The left tree of the main window: the templates that exist at the filter
// date, by nation and echelon. A nation is filled when it is first expanded;
// the "Internal Data Error" reports of filling appear as message boxes.
#pragma once

#include "templates/DomainCodes.h"

#include <QTreeView>

namespace kestrel {
class TemplateDatabase;
class UnitTemplate;
} // namespace kestrel

namespace kestrel::ui {

class AvailableTreeModel;
class Platform;

class AvailableTree : public QTreeView {
    Q_OBJECT

public:
    // Builds the root, the nations and their folders, the root expanded.
    AvailableTree(const TemplateDatabase& database, Platform& platform, QWidget* parent = nullptr);
    ~AvailableTree() override;

    AvailableTreeModel& treeModel() const { return *model_; }

    // Fills the nation's folders unless they hold items, showing the reports.
    void fillNation(NationId nation);
    // Empties every nation's folders and fills again, at the date, the
    // nations that are expanded now.
    void refresh(MonthYear date);

    // The template of the selected item, or null.
    const UnitTemplate* selectedTemplate() const;
    // An item is selected and it carries a template.
    bool hasAddableSelection() const { return selectedTemplate() != nullptr; }

signals:
    // The selection, or what the selected item carries, may have changed.
    void selectionStateChanged();

protected:
    // A right-click selects the item under the pointer (on empty space it
    // leaves the selection alone); the context menu follows.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // "*" expands the current item only: below a nation the fully expanded
    // tree may hold millions of items.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onExpandedOrCollapsed(const QModelIndex& index);

    AvailableTreeModel* model_;
    Platform& platform_;
};

} // namespace kestrel::ui
