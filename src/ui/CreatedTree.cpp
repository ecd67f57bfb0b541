/*
 * A tree view over CreatedTreeModel that keeps its own set of expanded created items. The set is
 * filled and emptied from the expanded and collapsed signals, and pruned before rows are removed
 * or the model is reset, so collapseSubtree and refreshTemplates can find expanded rows without
 * walking the document. Long expand and collapse runs are batched between
 * scheduleDelayedItemsLayout and executeDelayedItemsLayout under a wait cursor. Renaming is
 * narrowed in edit() to the selected created item, and the Delete key becomes deleteKeyPressed.
 * selectionStateChanged is emitted on selection changes, resets, removals and after rebuilds.
 */
#include "ui/CreatedTree.h"

#include "ui/CreatedTreeDelegate.h"
#include "ui/CreatedTreeModel.h"
#include "ui/TreeLook.h"

#include "model/CreatedList.h"
#include "model/CreatedOrg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>
#include <vector>

namespace kestrel::ui {

namespace {

// True when ancestor is the item itself or one of its parents; a null ancestor never matches,
// because the loop stops at null.
bool isWithin(const CreatedUnit* item, const CreatedUnit* ancestor)
{
    for (; item != nullptr; item = item->parent()) {
        if (item == ancestor)
            return true;
    }
    return false;
}

// The wait cursor while a long change of the view runs.
class WaitCursor {
public:
    // The override cursor is set and restored in pairs; copying is deleted so that each set is
    // restored exactly once.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

CreatedTree::CreatedTree(CreatedList& document, const TemplateDatabase& database, QWidget* parent)
    : EditorTreeView(parent), model_(new CreatedTreeModel(document, database, this))
{
    setObjectName(QStringLiteral("CreatedTree"));
    // Renaming starts by clicking an already selected row or by the platform's edit key; edit()
    // below narrows this further.
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setItemDelegate(new CreatedTreeDelegate(this));
    // A created item dragged to another place moves there where the model's
    // rules allow it; elsewhere the drop is refused, with the forbidden cursor.
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    // The root row is expanded at start so that the top-level items show.
    setModel(model_);
    TreeLook::apply(*this);
    expand(model_->rootIndex());

    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        // Only created items enter the set: the root has id 0, and a detail row has no children to
        // expand.
        if (CreatedTreeModel::isCreatedItem(index))
            expanded_.insert(model_->itemAt(index));
    });
    connect(this, &QTreeView::collapsed, this,
            [this](const QModelIndex& index) { expanded_.erase(model_->itemAt(index)); });
    // Runs before the removal, while the removed rows can still be resolved to their items.
    connect(model_, &QAbstractItemModel::rowsAboutToBeRemoved, this, &CreatedTree::forgetExpanded);
    // A reset drops all rows and the view's expansion with them, so the set is emptied to match.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { expanded_.clear(); });

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &CreatedTree::selectionStateChanged);
    // Resets and removals are reported too, since what the selected row carries may change with
    // them.
    connect(model_, &QAbstractItemModel::modelReset, this, &CreatedTree::selectionStateChanged);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &CreatedTree::selectionStateChanged);
}

CreatedTree::~CreatedTree() = default;

void CreatedTree::rebuild(const std::function<void()>& change)
{
    // The reset empties the expansion, so only the root is expanded again afterwards.
    model_->replaceDocument(change);
    expand(model_->rootIndex());
    emit selectionStateChanged();
}

void CreatedTree::refreshTemplates()
{
    const WaitCursor wait;
    // Copied before the reset, because modelAboutToBeReset empties expanded_; the expansions below
    // refill it through the expanded signal.
    const std::vector<const CreatedUnit*> expanded(expanded_.begin(), expanded_.end());
    const QModelIndex current = currentIndex();
    // The current row is kept as an item and a detail flag, because the index itself does not
    // survive the reset.
    const CreatedUnit* selected = model_->itemAt(current);
    const bool detailSelected = CreatedTreeModel::isDetailRow(current);
    model_->rebuild();
    // Batches the re-expansion into one layout, as expandSubtree does.
    scheduleDelayedItemsLayout();
    expand(model_->rootIndex());
    for (const CreatedUnit* item : expanded)
        expand(model_->indexOf(item));
    executeDelayedItemsLayout();
    // A selected detail row is mapped to its platoon's first child, which is the detail row again
    // when the template still exists; otherwise the platoon itself is selected.
    QModelIndex again = selected != nullptr ? model_->indexOf(selected) : model_->rootIndex();
    if (detailSelected && again.isValid() && model_->rowCount(again) > 0)
        again = model_->index(0, 0, again);
    // The current row is restored only if there was one, so a view with nothing current does not
    // gain a selection.
    if (current.isValid())
        setCurrentIndex(again);
    emit selectionStateChanged();
}

CreatedUnit* CreatedTree::createdItemAt(const QModelIndex& index) const
{
    return model_->itemAt(index);
}

QModelIndex CreatedTree::editableSelection() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // Only the first selected index counts; a selected root or detail row gives an invalid index.
    if (selected.isEmpty() || !CreatedTreeModel::isCreatedItem(selected.constFirst()))
        return QModelIndex();
    return selected.constFirst();
}

void CreatedTree::selectCollapsed(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // The subtree is folded first, then ClearAndSelect makes the row the only selected and current
    // one.
    collapseSubtree(index);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

bool CreatedTree::hasSubtree(const QModelIndex& index) const
{
    // The root always counts, even for an empty document.
    if (index == model_->rootIndex())
        return true;
    if (!CreatedTreeModel::isCreatedItem(index))
        return false;
    const CreatedOrg* org = model_->itemAt(index)->asOrg();
    return org != nullptr && !org->children().empty();
}

// While a layout of the whole view is pending, expand() and collapse() only
// note the row in the view's set of expanded rows; the one layout at the end
// costs as much as the rows it shows. Done row by row on a laid-out view,
// each call would move every row below it.
void CreatedTree::expandSubtree(const QModelIndex& index)
{
    if (!hasSubtree(index))
        return;
    const WaitCursor wait;
    scheduleDelayedItemsLayout();
    expand(index);
    // Each organization's row is made from its parent's, so no row is looked
    // for among its siblings.
    std::vector<std::pair<const CreatedUnit*, QModelIndex>> pending;
    // The root gives null from itemAt, which marks the document's top-level list as the children
    // to visit.
    if (const CreatedUnit* item = model_->itemAt(index))
        pending.emplace_back(item, index);
    else
        pending.emplace_back(nullptr, index);
    // Depth-first with an explicit stack, so deep trees do not grow the call stack; each child row
    // is built from its parent's row and its position n.
    while (!pending.empty()) {
        const auto [item, row] = pending.back();
        pending.pop_back();
        // Items pushed here are the root (null) or organizations, so asOrg never gives null;
        // hasSubtree has already limited the first entry to these.
        const CreatedList::Items& children = item == nullptr ? model_->document().items() : item->asOrg()->children();
        for (std::size_t n = 0; n < children.size(); ++n) {
            const CreatedOrg* org = children[n]->asOrg();
            // Platoons and empty organizations stay folded, so platoons' detail rows are never
            // opened here.
            if (org == nullptr || org->children().empty())
                continue;
            const QModelIndex childRow = model_->index(static_cast<int>(n), 0, row);
            expand(childRow);
            pending.emplace_back(org, childRow);
        }
    }
    executeDelayedItemsLayout();
}

void CreatedTree::collapseSubtree(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const bool root = index == model_->rootIndex();
    const CreatedUnit* item = model_->itemAt(index);
    std::vector<const CreatedUnit*> below;
    // Only the expanded set is scanned, not the document; for the root, item is null and every
    // expanded item is collected.
    for (const CreatedUnit* expanded : expanded_) {
        if (expanded != item && (root || isWithin(expanded, item)))
            below.push_back(expanded);
    }
    // With nothing expanded below, a single collapse needs no batching; the root row itself is
    // never collapsed.
    if (below.empty()) {
        if (!root)
            collapse(index);
        return;
    }
    const WaitCursor wait;
    scheduleDelayedItemsLayout();
    for (const CreatedUnit* expanded : below)
        collapse(model_->indexOf(expanded));
    if (!root)
        collapse(index);
    executeDelayedItemsLayout();
}

void CreatedTree::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    // If any ancestor is collapsed the changed rows are hidden and the view is not told; the
    // root's parent is invalid, so the walk stops after checking the root row.
    for (QModelIndex parent = topLeft.parent(); parent.isValid(); parent = parent.parent()) {
        if (!isExpanded(parent))
            return;
    }
    QTreeView::dataChanged(topLeft, bottomRight, roles);
}

bool CreatedTree::startRename()
{
    const QModelIndex selected = editableSelection();
    if (!selected.isValid())
        return false;
    scrollTo(selected);
    // AllEditTriggers passes the renaming check in edit() below, and without an event there is no
    // click-position test.
    return edit(selected, QAbstractItemView::AllEditTriggers, nullptr);
}

bool CreatedTree::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // These three triggers count as renaming; any other trigger goes straight to QTreeView.
    const bool renaming = trigger == QAbstractItemView::SelectedClicked || trigger == QAbstractItemView::EditKeyPressed
                          || trigger == QAbstractItemView::AllEditTriggers;
    if (renaming && (!index.isValid() || index != editableSelection()))
        return false;
    if (trigger == QAbstractItemView::SelectedClicked && event != nullptr
        && event->type() == QEvent::MouseButtonRelease) {
        // The image stands before the label; a click on it selects only.
        const int x = static_cast<QMouseEvent*>(event)->position().toPoint().x();
        const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this);
        // A release left of the image's right edge plus twice the focus-frame margin selects
        // without starting the editor.
        if (x < visualRect(index).left() + iconSize().width() + 2 * margin)
            return false;
    }
    return QTreeView::edit(index, trigger, event);
}

void CreatedTree::keyPressEvent(QKeyEvent* event)
{
    // Only a plain Delete outside an editor is taken; while renaming, Delete reaches the line
    // edit.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier && state() != EditingState) {
        event->accept();
        emit deleteKeyPressed();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void CreatedTree::forgetExpanded(const QModelIndex& parent, int first, int last)
{
    // A detail row going away takes no created item with it.
    if (expanded_.empty() || CreatedTreeModel::isDetailRow(model_->index(first, 0, parent)))
        return;
    // A platoon's only child is its detail row, so when the first removed row is not one, each row
    // shows a created item; every expanded item at or below it leaves the set, found with one
    // ancestor walk per entry.
    for (int row = first; row <= last; ++row) {
        const CreatedUnit* removed = model_->itemAt(model_->index(row, 0, parent));
        if (removed == nullptr)
            continue;
        for (auto it = expanded_.begin(); it != expanded_.end();) {
            if (isWithin(*it, removed))
                it = expanded_.erase(it);
            else
                ++it;
        }
    }
}

QRect CreatedTree::rowOnScreen(const QModelIndex& index) const
{
    const QRect row = visualRect(index);
    // Empty when the view is hidden or the row is scrolled out; otherwise the top-left corner is
    // mapped to screen coordinates.
    if (!isVisible() || !row.intersects(viewport()->rect()))
        return {};
    return {viewport()->mapToGlobal(row.topLeft()), row.size()};
}

} // namespace kestrel::ui
