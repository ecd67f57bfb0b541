// Moving, deleting, raising and lowering created items through the model.
#include "ui/CreatedTreeModel.h"

#include "model/CreatedList.h"
#include "model/CreatedOrg.h"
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
    if (!isCreatedItem(index))
        return;
    CreatedUnit& item = *itemAt(index);
    const int row = rowOf(item);
    const int count = siblingCount(item);
    if (row < 0)
        return;
    // The destination in the rows before the move; the first item moving up
    // wraps to the end, the last moving down to the front.
    int destination = 0;
    switch (kind) {
    case MoveKind::Up: destination = row == 0 ? count : row - 1; break;
    case MoveKind::Down: destination = row == count - 1 ? 0 : row + 2; break;
    case MoveKind::Top: destination = 0; break;
    case MoveKind::Bottom: destination = count; break;
    }
    const QModelIndex parentIndex = index.parent();
    // False when the item stays where it is; the views then hear nothing.
    const bool moving = beginMoveRows(parentIndex, row, row, parentIndex, destination);
    switch (kind) {
    case MoveKind::Up: document_.moveUp(item); break;
    case MoveKind::Down: document_.moveDown(item); break;
    case MoveKind::Top: document_.moveToTop(item); break;
    case MoveKind::Bottom: document_.moveToBottom(item); break;
    }
    if (moving)
        endMoveRows();
    showSubtreeAsNew(item);
}

void CreatedTreeModel::deleteItem(const QModelIndex& index)
{
    if (!isCreatedItem(index))
        return;
    CreatedUnit& item = *itemAt(index);
    const int row = rowOf(item);
    if (row < 0)
        return;
    beginRemoveRows(index.parent(), row, row);
    forgetSubtree(item);
    document_.deleteItem(item);
    endRemoveRows();
}

EditRefusal CreatedTreeModel::check(EditOp op, const QModelIndex& index) const
{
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
    return document_.check(op, *item);
}

bool CreatedTreeModel::raise(const QModelIndex& index)
{
    if (check(EditOp::Raise, index) != EditRefusal::None)
        return false;
    CreatedUnit& item = *itemAt(index);
    const int row = rowOf(item);
    if (row < 0)
        return false;
    CreatedOrg* formerParent = item.parent();
    CreatedOrg* grandparent = formerParent->parent();
    const QModelIndex target = grandparent != nullptr ? indexOf(grandparent) : rootIndex();
    const int destination = grandparent != nullptr ? static_cast<int>(grandparent->children().size())
                                                   : static_cast<int>(document_.items().size());
    beginMoveRows(indexOf(formerParent), row, row, target, destination);
    document_.raise(item);
    endMoveRows();
    showSubtreeAsNew(item);
    return true;
}

bool CreatedTreeModel::lower(const QModelIndex& index)
{
    if (!isCreatedItem(index))
        return false;
    CreatedUnit& item = *itemAt(index);
    const int row = rowOf(item);
    // The views hear of the move before it happens: the document names the
    // organization that the item joins, which stands right before it.
    const CreatedOrg* newParent = row > 0 ? document_.lowerTarget(item, static_cast<std::size_t>(row)) : nullptr;
    if (newParent == nullptr)
        return false;
    const QModelIndex parentIndex = index.parent();
    const QModelIndex target = itemIndex(*newParent, row - 1);
    beginMoveRows(parentIndex, row, row, target, static_cast<int>(newParent->children().size()));
    document_.lower(item);
    endMoveRows();
    showSubtreeAsNew(item);
    return true;
}

void CreatedTreeModel::forgetSubtree(const CreatedUnit& item)
{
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
        if (unit.asOrg() != nullptr)
            return WalkStep::Descend;
        const UnitTemplate* found = platoonTemplate(unit);
        const auto it = details_.find(&unit);
        if (found != nullptr && it != details_.end()) {
            if (it->second.unitTemplate != found || it->second.morale != unit.morale) {
                it->second = Detail{found, unit.morale};
                const QModelIndex detail = detailIndex(unit);
                emit dataChanged(detail, detail, {Qt::DisplayRole});
            }
        } else if (found != nullptr) {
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
