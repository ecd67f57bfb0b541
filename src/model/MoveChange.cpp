// The moves within a list (Move Up, Move Down, Move to Top, Move to Bottom),
// Raise, Lower and the drop of an item into another place.
#include "model/DocumentChange.h"

#include "model/ChangePlaces.h"
#include "model/DocumentObserver.h"

#include <cassert>
#include <utility>

namespace kestrel {

namespace {

// Moves the item from one place to the other, where it then stands.
void relocate(CreatedList& document, CreatedUnit& item, TreePlace from, TreePlace to, DocumentObserver* observer)
{
    // apply and revert both come here with the places swapped, so from must hold the item at the
    // time of the call; in revert, that is where apply left it.
    assert(holdsAt(document, from, item) && "the change's recorded place holds its item");
    // Within one list the item already counts in the list's size, so the target must be an
    // existing position. Across lists, opensAt judges the target instead.
    const bool sameList = from.parent == to.parent;
    assert((sameList ? to.position < listAt(document, to.parent).size() : opensAt(document, to))
           && "the change's recorded place is within its list");
    if (observer != nullptr)
        observer->aboutToMove(from.parent, from.position, to.parent, to.position);
    if (sameList) {
        if (from.parent != nullptr)
            from.parent->moveChild(from.position, to.position);
        else
            document.moveItem(from.position, to.position);
    } else {
        putAt(document, to, takeAt(document, from));
    }
    if (observer != nullptr)
        observer->moved(item);
}

// Holds one recorded move and its exact inverse. Because revert swaps the places, to_ must name
// where the item stands after apply.
class MoveChange : public DocumentChange {
public:
    MoveChange(std::string name, CreatedUnit& item, TreePlace from, TreePlace to)
        : DocumentChange(std::move(name)), item_(&item), from_(from), to_(to)
    {
    }
    void apply(CreatedList& document, DocumentObserver* observer) override
    {
        relocate(document, *item_, from_, to_, observer);
    }
    void revert(CreatedList& document, DocumentObserver* observer) override
    {
        relocate(document, *item_, to_, from_, observer);
    }
    CreatedUnit* subject() const override { return item_; }

private:
    CreatedUnit* item_;
    TreePlace from_;
    TreePlace to_;
};

// Returns true when item is org itself or one of its ancestors, found by walking up from org
// through parent(). A null org, the top level, gives false. This refuses a drop into the item's
// own subtree.
bool isWithin(const CreatedUnit& item, const CreatedOrg* org)
{
    for (const CreatedUnit* at = org; at != nullptr; at = at->parent()) {
        if (at == &item)
            return true;
    }
    return false;
}

} // namespace

PlannedChange planMove(const CreatedList& document, CreatedUnit& item, EditOp op)
{
    PlannedChange planned;
    planned.refusal = document.check(op, item);
    if (planned.refusal != EditRefusal::None)
        return planned;
    CreatedOrg* parent = item.parent();
    const std::size_t count = document.siblingsOf(item).size();
    const std::size_t position = positionOf(document, item);
    // A position equal to count means the item was not found among its siblings; the plan then
    // carries neither a refusal nor a change.
    if (position == count)
        return planned;
    const TreePlace from{parent, position};
    TreePlace to{parent, position};
    switch (op) {
    // The first moving up wraps to the end, the last moving down to the front.
    case EditOp::MoveUp: to.position = position == 0 ? count - 1 : position - 1; break;
    // With count 3, position 2 moves down to 0 and position 0 moves up to 2.
    case EditOp::MoveDown: to.position = position + 1 == count ? 0 : position + 1; break;
    case EditOp::MoveToTop: to.position = 0; break;
    case EditOp::MoveToBottom: to.position = count - 1; break;
    case EditOp::Raise: {
        // The last child of the grandparent, or the last top-level item.
        CreatedOrg* grandparent = parent->parent();
        // The item leaves the parent, not the grandparent's list, so that list's current size is
        // the place after its last entry: with 3 entries, the item becomes the fourth.
        to = TreePlace{grandparent, listAt(document, grandparent).size()};
        break;
    }
    case EditOp::Lower: {
        CreatedOrg* target = document.lowerTarget(item, position);
        to = TreePlace{target, target->children().size()};
        break;
    }
    default: return planned;
    }
    planned.change = std::make_unique<MoveChange>(changeName(op), item, from, to);
    return planned;
}

PlannedChange planRelocate(const CreatedList& document, CreatedUnit& item, TreePlace to, std::string name)
{
    PlannedChange planned;
    const std::size_t position = positionOf(document, item);
    const bool sameList = to.parent == item.parent();
    // In its own list the item is taken out before it is put back, so one place fewer is open.
    // With 4 siblings, positions 0 to 3 are allowed; with 4 children in another list, positions 0
    // to 4 are allowed.
    const std::size_t limit = listAt(document, to.parent).size() - (sameList ? 1 : 0);
    // Among its own siblings an item may stand anywhere.
    if (position == document.siblingsOf(item).size() || isWithin(item, to.parent)
        || (!sameList && !canHold(to.parent, item)) || to.position > limit) {
        planned.refusal = EditRefusal::CannotMoveThere;
        return planned;
    }
    planned.change = std::make_unique<MoveChange>(std::move(name), item, TreePlace{item.parent(), position}, to);
    return planned;
}

} // namespace kestrel
