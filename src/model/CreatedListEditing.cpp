// The editing operations on created items within the document, and the rules
// they keep to.
#include "model/CreatedList.h"

#include "model/CreatedOrg.h"

#include <algorithm>
#include <utility>

namespace kestrel {

const CreatedList::Items& CreatedList::siblingsOf(const CreatedUnit& item) const
{
    return item.parent() != nullptr ? item.parent()->children() : items_;
}

std::size_t CreatedList::positionOf(const CreatedUnit& item) const
{
    const Items& list = siblingsOf(item);
    const auto it = std::find_if(list.begin(), list.end(), [&item](const auto& p) { return p.get() == &item; });
    return static_cast<std::size_t>(it - list.begin());
}

void CreatedList::moveSibling(CreatedUnit& item, std::size_t from, std::size_t to)
{
    if (CreatedOrg* parent = item.parent())
        parent->moveChild(from, to);
    else
        moveItem(from, to);
}

void CreatedList::moveUp(CreatedUnit& item)
{
    const std::size_t count = siblingsOf(item).size();
    const std::size_t position = positionOf(item);
    if (position == count)
        return;
    // The first wraps to the end.
    moveSibling(item, position, position == 0 ? count - 1 : position - 1);
}

void CreatedList::moveDown(CreatedUnit& item)
{
    const std::size_t count = siblingsOf(item).size();
    const std::size_t position = positionOf(item);
    if (position == count)
        return;
    // The last wraps to the front.
    moveSibling(item, position, position + 1 == count ? 0 : position + 1);
}

void CreatedList::moveToTop(CreatedUnit& item)
{
    const std::size_t position = positionOf(item);
    if (position != siblingsOf(item).size())
        moveSibling(item, position, 0);
}

void CreatedList::moveToBottom(CreatedUnit& item)
{
    const std::size_t count = siblingsOf(item).size();
    const std::size_t position = positionOf(item);
    if (position != count)
        moveSibling(item, position, count - 1);
}

void CreatedList::deleteItem(CreatedUnit& item)
{
    const std::size_t position = positionOf(item);
    if (position == siblingsOf(item).size())
        return;
    // Taken out of the list first, so that the list is whole again before the
    // subtree goes.
    CreatedOrg* parent = item.parent();
    std::unique_ptr<CreatedUnit> doomed = parent != nullptr ? parent->takeChild(position) : takeItem(position);
}

bool CreatedList::raise(CreatedUnit& item)
{
    CreatedOrg* formerParent = item.parent();
    if (check(EditOp::Raise, item) != EditRefusal::None)
        return false;
    const std::size_t position = positionOf(item);
    if (position == formerParent->children().size())
        return false;
    std::unique_ptr<CreatedUnit> moved = formerParent->takeChild(position);
    if (CreatedOrg* grandparent = formerParent->parent())
        grandparent->appendChild(std::move(moved));
    else
        appendItem(std::move(moved));
    return true;
}

EditRefusal CreatedList::check(EditOp op, const CreatedUnit& item) const
{
    switch (op) {
    case EditOp::Raise: return item.parent() == nullptr ? EditRefusal::CannotRaise : EditRefusal::None;
    case EditOp::Lower: return lowerTarget(item) == nullptr ? EditRefusal::CannotLower : EditRefusal::None;
    case EditOp::CommandRating: return item.hasLeaders() ? EditRefusal::None : EditRefusal::NoLeaders;
    default: return EditRefusal::None;
    }
}

CreatedOrg* CreatedList::lowerTarget(const CreatedUnit& item) const
{
    return lowerTarget(item, positionOf(item));
}

CreatedOrg* CreatedList::lowerTarget(const CreatedUnit& item, std::size_t position) const
{
    // The item joins the organization right before it, which must be of a
    // higher level and of the same side.
    const Items& list = siblingsOf(item);
    if (position == list.size() || position == 0)
        return nullptr;
    CreatedUnit& previous = *list[position - 1];
    CreatedOrg* target = previous.asOrg();
    if (target == nullptr || previous.level <= item.level || previous.side() != item.side())
        return nullptr;
    return target;
}

bool CreatedList::lower(CreatedUnit& item)
{
    const std::size_t position = positionOf(item);
    CreatedOrg* newParent = lowerTarget(item, position);
    if (newParent == nullptr)
        return false;
    CreatedOrg* parent = item.parent();
    newParent->appendChild(parent != nullptr ? parent->takeChild(position) : takeItem(position));
    return true;
}

} // namespace kestrel
