// The Details panel: the facts about the item last selected in either tree
// that its label leaves out (ItemDetails). Hidden until the View menu shows it.
#pragma once

#include <QDockWidget>

#include <string>
#include <vector>

class QPlainTextEdit;

namespace kestrel {
class TemplateDatabase;
}

namespace kestrel::ui {

class AvailableTree;
class CreatedTree;

class DetailsDock : public QDockWidget {
    Q_OBJECT

public:
    DetailsDock(const TemplateDatabase& database, AvailableTree& availableTree, CreatedTree& createdTree,
                QWidget* parent = nullptr);

    QString text() const;

    // Shows the details of the Available tree's (or the Created tree's)
    // selected item; empty when nothing there has details.
    void showAvailableSelection();
    void showCreatedSelection();

    // The panel's width at which a line of the width (in pixels) fits.
    int widthFor(int lineWidth) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void show(const std::vector<std::string>& lines);
    void widenFor(int lineWidth);

    const TemplateDatabase& database_;
    AvailableTree& availableTree_;
    CreatedTree& createdTree_;
    QPlainTextEdit* view_;
};

} // namespace kestrel::ui
