// Moving, deleting, raising and lowering created items through the model.
#include "ui/CreatedTreeModel.h"

#include "model/CreatedList.h"
#include "model/CreatedOrg.h"
#include "model/DocumentChange.h"
#include "model/TreeWalk.h"

namespace kestrel::ui {

void CreatedTreeModel::moveUp(const QModelIndex& index)
{
    move(index, MoveKind::Up);
}

void CreatedTreeModel::moveDown(const QModelIndex& index)
{
    move(index, MoveKind::Down);
}

void CreatedTreeModel::moveToTop(const QModelIndex& index)
{
    move(index, MoveKind::Top);
}

void CreatedTreeModel::moveToBottom(const QModelIndex& index)
{
    move(index, MoveKind::Bottom);
}

void CreatedTreeModel::move(const QModelIndex& index, MoveKind kind)
{
    // The root and the detail rows are not moved; only rows of created items are.
    if (!isCreatedItem(index))
        return;
    // Indexed by MoveKind, so this order must stay the same as the enum's order: Up, Down, Top,
    // Bottom.
    constexpr EditOp kOps[] = {EditOp::MoveUp, EditOp::MoveDown, EditOp::MoveToTop, EditOp::MoveToBottom};
    // A refused move plans no change, and perform() does nothing with a null change.
    perform(planMove(document_, *itemAt(index), kOps[static_cast<int>(kind)]).change);
}

void CreatedTreeModel::deleteItem(const QModelIndex& index)
{
    if (isCreatedItem(index))
        perform(planRemove(document_, *itemAt(index)).change);
}

EditRefusal CreatedTreeModel::check(EditOp op, const QModelIndex& index) const
{
    // The root and the detail rows count as no item here, even though itemAt() gives the platoon
    // for a detail row.
    const CreatedUnit* item = isCreatedItem(index) ? itemAt(index) : nullptr;
    if (item == nullptr) {
        // Without a created item there is nothing to raise, lower or rate.
        switch (op) {
        case EditOp::Raise: return EditRefusal::CannotRaise;
        case EditOp::Lower: return EditRefusal::CannotLower;
        case EditOp::CommandRating: return EditRefusal::NoLeaders;
        default: return EditRefusal::None;
        }
    }
    // For a created item the document's own rule decides.
    return document_.check(op, *item);
}

bool CreatedTreeModel::raise(const QModelIndex& index)
{
    if (check(EditOp::Raise, index) != EditRefusal::None)
        return false;
    // check() may pass while the plan still yields no change; that also counts as a refusal.
    PlannedChange planned = planMove(document_, *itemAt(index), EditOp::Raise);
    if (!planned.change)
        return false;
    perform(std::move(planned.change));
    return true;
}

bool CreatedTreeModel::lower(const QModelIndex& index)
{
    if (check(EditOp::Lower, index) != EditRefusal::None)
        return false;
    PlannedChange planned = planMove(document_, *itemAt(index), EditOp::Lower);
    if (!planned.change)
        return false;
    perform(std::move(planned.change));
    return true;
}

void CreatedTreeModel::perform(std::unique_ptr<DocumentChange> change)
{
    if (!change)
        return;
    // With a sink, the sink applies the change, as the model's observer, through the undo stack;
    // without one, it is applied here with the model as observer, so the row callbacks below still
    // run.
    if (sink_)
        sink_(std::move(change));
    else
        change->apply(document_, this);
}

QModelIndex CreatedTreeModel::listIndex(const CreatedOrg* parent) const
{
    // A null parent stands for the top level, whose rows hang under the root row.
    return parent != nullptr ? indexOf(parent) : rootIndex();
}

void CreatedTreeModel::aboutToRemove(CreatedOrg* parent, std::size_t first, std::size_t count)
{
    if (count == 0)
        return;
    // The rows run from first to first + count - 1; for example, first 2 and count 3 gives rows 2
    // to 4. Their subtrees are forgotten here, while the list still holds them.
    beginRemoveRows(listIndex(parent), static_cast<int>(first), static_cast<int>(first + count - 1));
    const Siblings& list = parent != nullptr ? parent->children() : document_.items();
    for (std::size_t i = first; i < first + count; ++i)
        forgetSubtree(*list[i]);
}

void CreatedTreeModel::removed(CreatedOrg* /*parent*/, std::size_t /*first*/, std::size_t count)
{
    // Matches the count check in aboutToRemove(), so endRemoveRows() follows only a begun removal.
    if (count != 0)
        endRemoveRows();
}

void CreatedTreeModel::aboutToInsert(CreatedOrg* parent, std::size_t first, std::size_t count)
{
    if (count != 0)
        beginInsertRows(listIndex(parent), static_cast<int>(first), static_cast<int>(first + count - 1));
}

void CreatedTreeModel::inserted(CreatedOrg* parent, std::size_t first, std::size_t count)
{
    if (count == 0)
        return;
    const Siblings& list = parent != nullptr ? parent->children() : document_.items();
    // Detail rows are known before endInsertRows(), so views that read the new rows already see
    // them.
    for (std::size_t i = first; i < first + count; ++i)
        computeDetails(*list[i]);
    endInsertRows();
}

void CreatedTreeModel::aboutToMove(CreatedOrg* fromParent, std::size_t from, CreatedOrg* toParent, std::size_t to)
{
    // The views count the destination in the rows before the move.
    const std::size_t destination = fromParent == toParent && to > from ? to + 1 : to;
    // For a move within one list from row 1 to 3, Qt's destination is 4. beginMoveRows() refuses a
    // move that Qt rejects, for example one onto the item's own place; moving_ keeps that refusal
    // for moved().
    moving_ = beginMoveRows(listIndex(fromParent), static_cast<int>(from), static_cast<int>(from), listIndex(toParent),
                            static_cast<int>(destination));
}

void CreatedTreeModel::moved(CreatedUnit& item)
{
    if (moving_)
        endMoveRows();
    moving_ = false;
    // Runs after the move ends, so the detail rows change under the item's new index.
    showSubtreeAsNew(item);
}

void CreatedTreeModel::renamed(CreatedUnit& item)
{
    const QModelIndex index = indexOf(&item);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
}

void CreatedTreeModel::changed(CreatedUnit& item)
{
    // Refreshes every detail row in the item's subtree, not only the item's own.
    refreshLabels(indexOf(&item));
}

void CreatedTreeModel::dateChanged()
{
    emit documentDateChanged();
}

void CreatedTreeModel::forgetSubtree(const CreatedUnit& item)
{
    // Every unit in the subtree loses its detail and row hint, so no entry keeps the pointer of a
    // removed item.
    walkPreOrder(item, [this](const CreatedUnit& unit) {
        details_.erase(&unit);
        rowHints_.erase(&unit);
        return WalkStep::Descend;
    });
}

// After a move the item's subtree shows what a newly added one would: a
// detail row, with today's template and morale, for exactly the platoons
// whose template is found.
void CreatedTreeModel::showSubtreeAsNew(CreatedUnit& item)
{
    walkPreOrder(item, [this](CreatedUnit& unit) {
        // Organizations have no detail row; non-organization units are handled here and their
        // children are skipped.
        if (unit.asOrg() != nullptr)
            return WalkStep::Descend;
        const UnitTemplate* found = platoonTemplate(unit);
        const auto it = details_.find(&unit);
        if (found != nullptr && it != details_.end()) {
            // An existing detail row is signalled only when its template or morale differs.
            if (it->second.unitTemplate != found || it->second.morale != unit.morale) {
                it->second = Detail{found, unit.morale};
                const QModelIndex detail = detailIndex(unit);
                emit dataChanged(detail, detail, {Qt::DisplayRole});
            }
        } else if (found != nullptr) {
            // The detail row is always row 0 under its platoon.
            beginInsertRows(indexOf(&unit), 0, 0);
            details_[&unit] = Detail{found, unit.morale};
            endInsertRows();
        } else if (it != details_.end()) {
            beginRemoveRows(indexOf(&unit), 0, 0);
            details_.erase(&unit);
            endRemoveRows();
        }
        return WalkStep::Skip;
    });
}

} // namespace kestrel::ui
