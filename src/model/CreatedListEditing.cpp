// Where an item stands among its siblings, and the rules that the document's
// changes keep to (the changes themselves are model/DocumentChange.h's).
#include "model/CreatedList.h"

#include "model/CreatedOrg.h"

#include <algorithm>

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

} // namespace kestrel
