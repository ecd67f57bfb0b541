/*
 * Builds the two panes, with the filter box over the Available tree and the find and go-to boxes
 * over the Created tree, creates the window-wide actions, and moves the trees' selection in answer
 * to them. Matching is left to others: finding to CreatedFind, serial numbers to the document, and
 * Jump to a JumpDialog made on first use, whose choice comes back through jumpTo. Find, go-to and
 * Jump all reach a created item through showCreatedItem, which expands its ancestors before
 * selecting it. An event filter on the three boxes adds Escape and Shift+Enter, and status_
 * reports "No match".
 */
#include "ui/Navigation.h"

#include "ui/AvailableTree.h"
#include "ui/AvailableTreeModel.h"
#include "ui/CreatedTree.h"
#include "ui/CreatedTreeModel.h"
#include "ui/JumpDialog.h"
#include "ui/dialogs/Latin1.h"

#include "model/CreatedFind.h"
#include "model/CreatedList.h"
#include "model/CreatedOrg.h"
#include "templates/DomainCodes.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <vector>

namespace kestrel::ui {

namespace {

constexpr const char* kNoMatch = "No match";

QLineEdit* makeBox(const char* name, const char* placeholder)
{
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    box->setPlaceholderText(QString::fromLatin1(placeholder));
    box->setClearButtonEnabled(true);
    return box;
}

// Stacks top over tree with no margins or spacing; the stretch factor 1 gives the tree all the
// extra height.
QWidget* paneOf(QWidget* top, QWidget* tree)
{
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(tree, 1);
    return pane;
}

} // namespace

Navigation::Navigation(QWidget* window, AvailableTree& availableTree, CreatedTree& createdTree,
                       const CreatedList& document, std::function<void(const std::string&)> status)
    : QObject(window),
      availableTree_(availableTree),
      createdTree_(createdTree),
      document_(document),
      status_(std::move(status)),
      window_(window)
{
    filterBox_ = makeBox("AvailableFilter", "Filter templates by name or reference (Ctrl+F)");
    availablePane_ = paneOf(filterBox_, &availableTree_);

    findBox_ = makeBox("CreatedFind", "Find by label or serial number (Ctrl+F, F3)");
    goToBox_ = makeBox("CreatedGoTo", "Serial number (Ctrl+G)");
    // Accepts only digits up to INT_MAX, the same bound goToSerialNumber checks before it casts.
    goToBox_->setValidator(new QIntValidator(0, std::numeric_limits<int>::max(), goToBox_));
    // The box is kept narrow: as wide as its placeholder text in pixels, plus 40.
    goToBox_->setMaximumWidth(goToBox_->fontMetrics().horizontalAdvance(goToBox_->placeholderText()) + 40);
    auto* findRow = new QWidget;
    auto* rowLayout = new QHBoxLayout(findRow);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    rowLayout->addWidget(findBox_, 1);
    rowLayout->addWidget(goToBox_);
    createdPane_ = paneOf(findRow, &createdTree_);

    // Filters on every keystroke, so clearing the box, as Escape and jumpTo do, shows the whole
    // tree again.
    connect(filterBox_, &QLineEdit::textChanged, &availableTree_, &AvailableTree::setFilterText);
    connect(findBox_, &QLineEdit::returnPressed, this, &Navigation::findNext);
    connect(goToBox_, &QLineEdit::returnPressed, this, &Navigation::goToSerialNumber);
    // All three boxes pass through eventFilter below for Escape and Shift+Enter.
    for (QLineEdit* box : {filterBox_, findBox_, goToBox_})
        box->installEventFilter(this);

    // Ctrl+F means the box over the tree that has the focus.
    auto* filterKey = new QShortcut(QKeySequence::Find, &availableTree_);
    // With WidgetShortcut, each Ctrl+F fires only while its own tree has the focus, so the one key
    // opens whichever box sits over the focused tree.
    filterKey->setContext(Qt::WidgetShortcut);
    auto* findKey = new QShortcut(QKeySequence::Find, &createdTree_);
    findKey->setContext(Qt::WidgetShortcut);
    // Selecting all lets the next typing replace the old text.
    auto focusAll = [](QLineEdit* box) {
        box->setFocus(Qt::ShortcutFocusReason);
        box->selectAll();
    };
    connect(filterKey, &QShortcut::activated, this, [this, focusAll] { focusAll(filterBox_); });
    connect(findKey, &QShortcut::activated, this, [this, focusAll] { focusAll(findBox_); });

    // Filter and Find get no key ({}) because Ctrl+F belongs to the two tree shortcuts; makeAction
    // sets no shortcut for an empty sequence.
    filter_ = makeAction(window, "&Filter Templates", "Show only the templates whose name or reference contains a text",
                         {});
    connect(filter_, &QAction::triggered, this, [this, focusAll] { focusAll(filterBox_); });
    find_ = makeAction(window, "F&ind Created Item", "Find a created item by label or serial number", {});
    connect(find_, &QAction::triggered, this, [this, focusAll] { focusAll(findBox_); });
    findNext_ = makeAction(window, "Find &Next", "Select the next created item that matches", QKeySequence::FindNext);
    connect(findNext_, &QAction::triggered, this, &Navigation::findNext);
    findPrevious_ = makeAction(window, "Find &Previous", "Select the previous created item that matches",
                               QKeySequence::FindPrevious);
    connect(findPrevious_, &QAction::triggered, this, &Navigation::findPrevious);
    goTo_ = makeAction(window, "&Go to Serial Number", "Select the created item with a serial number",
                       QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(goTo_, &QAction::triggered, this, [this, focusAll] { focusAll(goToBox_); });
    jump_ = makeAction(window, "&Jump to...", "Find a template or a created item and select it in its tree",
                       QKeySequence(Qt::CTRL | Qt::Key_K));
    // The dialog is made on first use and reused afterwards; start() empties its text each time.
    connect(jump_, &QAction::triggered, this, [this] { jumpDialog().start(); });
    expandAll_ = makeAction(window, "&Expand All Created Items", "Expand every created organization", {});
    connect(expandAll_, &QAction::triggered, this, &Navigation::expandAllCreated);
    collapseAll_ = makeAction(window, "&Collapse All Created Items", "Collapse every created organization", {});
    connect(collapseAll_, &QAction::triggered, this, &Navigation::collapseAllCreated);
    expandSubtree_ = makeAction(window, "E&xpand Subtree", "Expand the selected organization and all below it", {});
    connect(expandSubtree_, &QAction::triggered, this,
            [this] { createdTree_.expandSubtree(createdTree_.currentIndex()); });
    collapseSubtree_ = makeAction(window, "C&ollapse Subtree", "Collapse the selected organization and all below it",
                                  {});
    connect(collapseSubtree_, &QAction::triggered, this,
            [this] { createdTree_.collapseSubtree(createdTree_.currentIndex()); });
    // Both subtree actions share one enabled state, taken from hasSubtree on the current row; it
    // is run once below so the state is right before any selection change.
    auto updateSubtreeActions = [this] {
        const bool enabled = createdTree_.hasSubtree(createdTree_.currentIndex());
        expandSubtree_->setEnabled(enabled);
        collapseSubtree_->setEnabled(enabled);
    };
    connect(&createdTree_, &CreatedTree::selectionStateChanged, this, updateSubtreeActions);
    updateSubtreeActions();
}

QAction* Navigation::makeAction(QWidget* window, const char* text, const char* tip, const QKeySequence& keys)
{
    // Parented to this Navigation, which therefore deletes it.
    auto* action = new QAction(QString::fromLatin1(text), this);
    action->setStatusTip(QString::fromLatin1(tip));
    if (!keys.isEmpty())
        action->setShortcut(keys);
    window->addAction(action);
    return action;
}

void Navigation::fillMenu(QMenu& menu) const
{
    menu.addAction(filter_);
    menu.addSeparator();
    menu.addAction(find_);
    menu.addAction(findNext_);
    menu.addAction(findPrevious_);
    menu.addAction(goTo_);
    menu.addAction(jump_);
    menu.addSeparator();
    menu.addAction(expandAll_);
    menu.addAction(collapseAll_);
}

bool Navigation::eventFilter(QObject* watched, QEvent* event)
{
    // Runs when the focus enters the filter box, before any text is typed; the event is not
    // consumed and goes on to the box.
    if (watched == filterBox_ && event->type() == QEvent::FocusIn)
        availableTree_.prepareFilter();
    // Returning false lets every other event reach the box as usual.
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
        // Escape empties the filter, and the find box with its "No match";
        // the go-to box keeps its text.
        if (watched == filterBox_) {
            // Clearing emits textChanged, so the tree's filter is dropped too.
            filterBox_->clear();
            availableTree_.setFocus(Qt::OtherFocusReason);
        } else if (watched == findBox_) {
            findBox_->clear();
            emit statusCleared();
            createdTree_.setFocus(Qt::OtherFocusReason);
        } else {
            createdTree_.setFocus(Qt::OtherFocusReason);
        }
        return true;
    }
    // Plain Enter is not taken here; it reaches the box, whose returnPressed runs findNext.
    if (watched == findBox_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && (key->modifiers() & Qt::ShiftModifier) != 0) {
        findPrevious();
        return true;
    }
    return false;
}

JumpDialog& Navigation::jumpDialog()
{
    if (jumpDialog_ == nullptr) {
        // The templates come through a function, so each refill reads the tree model's search as
        // it is then rather than one fixed at creation; the dialog is parented to the window.
        jumpDialog_ =
            new JumpDialog([this]() -> const TemplateSearch& { return availableTree_.treeModel().templateSearch(); },
                           document_, [this](const JumpTarget& target) { jumpTo(target); }, window_);
    }
    return *jumpDialog_;
}

void Navigation::jumpTo(const JumpTarget& target)
{
    // A target with a created item is treated as created; otherwise its unitTemplate is used.
    if (target.createdItem != nullptr) {
        showCreatedItem(*target.createdItem);
        createdTree_.setFocus(Qt::OtherFocusReason);
        return;
    }
    // A template that the filter hides is shown in the whole tree.
    if (!availableTree_.selectTemplate(*target.unitTemplate)) {
        filterBox_->clear();
        availableTree_.selectTemplate(*target.unitTemplate);
    }
    availableTree_.setFocus(Qt::OtherFocusReason);
}

void Navigation::findNext()
{
    find(true);
}

void Navigation::findPrevious()
{
    find(false);
}

void Navigation::find(bool forward)
{
    const CreatedFind search(toLatin1(findBox_->text()));
    // With empty search text, nothing moves; the box gets the focus so that a text can be typed.
    if (search.empty()) {
        findBox_->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    // The search starts from the selected item and goes in the direction given.
    const CreatedUnit* from = createdTree_.createdItemAt(createdTree_.currentIndex());
    const CreatedUnit* found = search.find(document_, from,
                                           forward ? CreatedFind::Direction::Next : CreatedFind::Direction::Previous);
    if (found == nullptr) {
        status_(kNoMatch);
        return;
    }
    showCreatedItem(*found);
}

void Navigation::goToSerialNumber()
{
    // parseDecimal yields an unsigned 32-bit value; one above INT_MAX, such as 3000000000, ends in
    // No match instead of being cast to a negative int.
    const auto serial = parseDecimal(toLatin1(goToBox_->text()));
    const CreatedUnit* found = nullptr;
    if (serial && *serial <= static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
        found = document_.findBySerialNumber(static_cast<int>(*serial));
    if (found == nullptr) {
        status_(kNoMatch);
        return;
    }
    showCreatedItem(*found);
    createdTree_.setFocus(Qt::OtherFocusReason);
}

void Navigation::showCreatedItem(const CreatedUnit& item)
{
    const CreatedTreeModel& model = createdTree_.treeModel();
    std::vector<const CreatedUnit*> parents;
    // Walks up from the item: for C under B under A this collects [B, A].
    for (const CreatedUnit* parent = item.parent(); parent != nullptr; parent = parent->parent())
        parents.push_back(parent);
    createdTree_.expand(model.rootIndex());
    // Reversed to [A, B], so each parent is expanded after its own parent, from the root down.
    std::reverse(parents.begin(), parents.end());
    for (const CreatedUnit* parent : parents)
        createdTree_.expand(model.indexOf(parent));
    const QModelIndex index = model.indexOf(&item);
    // ClearAndSelect replaces any earlier selection with this one row and makes it current.
    createdTree_.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    createdTree_.scrollTo(index);
}

void Navigation::expandAllCreated()
{
    // Both commands start from the model's root index, so they reach every created organization.
    createdTree_.expandSubtree(createdTree_.treeModel().rootIndex());
}

void Navigation::collapseAllCreated()
{
    createdTree_.collapseSubtree(createdTree_.treeModel().rootIndex());
}

} // namespace kestrel::ui
