// The editor's ways of finding things in its trees: the filter box over the
// Available tree, the find and go-to boxes over the Created tree, and the
// View menu's commands (Find Next and Previous, Go to Serial Number, Jump,
// Expand and Collapse All). The matching rules are the core's (TemplateSearch,
// CreatedFind); this class only places the boxes and moves the selection.
#pragma once

#include <QObject>

#include <functional>
#include <string>

class QAction;
class QLineEdit;
class QMenu;
class QWidget;

namespace kestrel {
class CreatedList;
class CreatedUnit;
struct JumpTarget;
} // namespace kestrel

namespace kestrel::ui {

class AvailableTree;
class CreatedTree;
class JumpDialog;

class Navigation : public QObject {
    Q_OBJECT

public:
    // `status` shows a text in the status bar with a beep ("No match").
    // The actions go to the window so that their keys work anywhere in it.
    Navigation(QWidget* window, AvailableTree& availableTree, CreatedTree& createdTree, const CreatedList& document,
               std::function<void(const std::string&)> status);

    // The trees with their boxes above them, for the window's splitter.
    QWidget* availablePane() const { return availablePane_; }
    QWidget* createdPane() const { return createdPane_; }

    QLineEdit& filterBox() const { return *filterBox_; }
    QLineEdit& findBox() const { return *findBox_; }
    QLineEdit& goToBox() const { return *goToBox_; }

    QAction* findNextAction() const { return findNext_; }
    QAction* findPreviousAction() const { return findPrevious_; }
    QAction* goToAction() const { return goTo_; }
    QAction* expandAllAction() const { return expandAll_; }
    QAction* jumpAction() const { return jump_; }
    // The Jump dialog; made when it is first asked for.
    JumpDialog& jumpDialog();
    QAction* collapseAllAction() const { return collapseAll_; }
    // Expand or collapse the selected row's subtree (the Created tree's
    // context menu); enabled where the row has one.
    QAction* expandSubtreeAction() const { return expandSubtree_; }
    QAction* collapseSubtreeAction() const { return collapseSubtree_; }

    // The View menu's entries.
    void fillMenu(QMenu& menu) const;

    // Selects the next (or previous) created item that matches the find box,
    // from the selected one, going round the document; "No match" otherwise.
    // With an empty find box, the box gets the focus instead.
    void findNext();
    void findPrevious();
    // Selects the item with the serial number in the go-to box.
    void goToSerialNumber();
    // Selects the created item: its parents expanded, the view scrolled to it.
    void showCreatedItem(const CreatedUnit& item);

    // Selects the Jump dialog's choice in its tree.
    void jumpTo(const JumpTarget& target);

    // Every created organization with children expanded, or only the root.
    void expandAllCreated();
    void collapseAllCreated();

signals:
    // Escape in the find box: a "No match" shown for it is stale.
    void statusCleared();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void find(bool forward);
    QAction* makeAction(QWidget* window, const char* text, const char* tip, const QKeySequence& keys);

    AvailableTree& availableTree_;
    CreatedTree& createdTree_;
    const CreatedList& document_;
    std::function<void(const std::string&)> status_;

    QWidget* availablePane_;
    QWidget* createdPane_;
    QLineEdit* filterBox_;
    QLineEdit* findBox_;
    QLineEdit* goToBox_;
    QAction* filter_;
    QAction* find_;
    QAction* findNext_;
    QAction* findPrevious_;
    QAction* goTo_;
    QAction* expandAll_;
    QAction* collapseAll_;
    QAction* expandSubtree_;
    QAction* collapseSubtree_;
    QAction* jump_;
    JumpDialog* jumpDialog_ = nullptr;
    QWidget* window_;
};

} // namespace kestrel::ui
