// What a view of the document hears while a document change applies or
// reverts itself: exactly which items of which list go, come, move or show
// differently, before and after each step.
#pragma once

#include <cstddef>

namespace kestrel {

class CreatedOrg;
class CreatedUnit;

// A list is named by the organization that holds it; null names the
// document's top-level items. Every function does nothing by default.
class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;

    // The items at [first, first + count) of the list are about to be taken
    // out of the document / have been.
    virtual void aboutToRemove(CreatedOrg* /*parent*/, std::size_t /*first*/, std::size_t /*count*/) {}
    virtual void removed(CreatedOrg* /*parent*/, std::size_t /*first*/, std::size_t /*count*/) {}
    // Items are about to be put at [first, first + count) of the list / have
    // been.
    virtual void aboutToInsert(CreatedOrg* /*parent*/, std::size_t /*first*/, std::size_t /*count*/) {}
    virtual void inserted(CreatedOrg* /*parent*/, std::size_t /*first*/, std::size_t /*count*/) {}
    // The item at `from` of one list is about to become the item at `to` of
    // the other (its position once the move is done; the lists may be the
    // same) / has.
    virtual void aboutToMove(CreatedOrg* /*fromParent*/, std::size_t /*from*/, CreatedOrg* /*toParent*/,
                             std::size_t /*to*/)
    {
    }
    virtual void moved(CreatedUnit& /*item*/) {}
    // The item's name changed.
    virtual void renamed(CreatedUnit& /*item*/) {}
    // The morale or reference numbers in the item's subtree changed.
    virtual void changed(CreatedUnit& /*item*/) {}
    // The document's date changed.
    virtual void dateChanged() {}
};

} // namespace kestrel
