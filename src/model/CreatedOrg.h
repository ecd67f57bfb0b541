// A created organization: a company or anything above, with its children.
#pragma once

#include "model/CreatedUnit.h"
#include "model/ItemPool.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace kestrel {

// An organization owns its children; destroying it destroys its subtree.
// Every walk over the subtree keeps its own stack instead of recursing, so
// that any depth of nesting that a file can hold is safe.
class CreatedOrg final : public CreatedUnit {
public:
    using Children = ItemList;

    CreatedOrg(UnitLevel itemLevel, CreatedOrg* parentOrg) : CreatedUnit(itemLevel, parentOrg, OrgTag{}) {}
    CreatedOrg(const CreatedOrg&) = delete;
    CreatedOrg& operator=(const CreatedOrg&) = delete;
    ~CreatedOrg();

    // The organization's own versions of CreatedUnit's operations, which
    // hand organizations to them.
    void setMorale(int value);
    void clearMark();
    CreatedUnit* findBySerialNumber(int serial);
    void collectAll(std::vector<CreatedUnit*>& list);
    void collectLowestElements(std::vector<CreatedUnit*>& list);
    void setCommandRating(int rating);
    bool hasLeaders() const;
    bool hasSubOrganizations() const;

    // The children in order. The list itself changes only through the
    // operations below, which keep every child's parent() right.
    const Children& children() const { return children_; }

    // Appends the child at the end of children and makes this its parent.
    CreatedUnit& appendChild(std::unique_ptr<CreatedUnit> child);
    // Inserts the child before the position (at most the child count) and
    // makes this its parent.
    CreatedUnit& insertChild(std::size_t position, std::unique_ptr<CreatedUnit> child);
    // Takes the child at the position out of children; it has no parent then.
    std::unique_ptr<CreatedUnit> takeChild(std::size_t position);
    // Moves the child at one position to the other; those in between shift by
    // one place.
    void moveChild(std::size_t from, std::size_t to);
    void reserveChildren(std::size_t count) { children_.reserve(count); }
    // Appends children that were made for this organization, with it as their
    // parent already (CreatedUnit::create(level, this)), as a file reader
    // makes them: their parent links are not written a second time.
    void appendMadeChildren(std::span<std::unique_ptr<CreatedUnit>> made);

private:
    Children children_;
};

// Deleting an item (CreatedUnit's destroying operator delete) gives its
// memory back to the item pool by the size of one of exactly two classes,
// CreatedUnit or CreatedOrg, which is why nothing derives from CreatedOrg;
// both come from the pool's slots, not from the heap.
static_assert(sizeof(CreatedOrg) <= ItemPool::kLargestSlot, "an organization takes one slot of the item pool");
static_assert(alignof(CreatedUnit) <= ItemPool::kAlignment && alignof(CreatedOrg) <= ItemPool::kAlignment,
              "the item pool's slots are aligned for both classes of item");

// Moves the entry at one position of the list to the other, the entries in
// between shifting by one place.
template <class List>
void moveEntry(List& list, std::size_t from, std::size_t to)
{
    const auto begin = list.begin();
    const auto at = [begin](std::size_t position) { return begin + static_cast<std::ptrdiff_t>(position); };
    if (from < to)
        std::rotate(at(from), at(from + 1), at(to + 1));
    else if (to < from)
        std::rotate(at(to), at(from), at(from + 1));
}

// The item as an organization, or null: asOrg() without a call, for code that
// sees CreatedOrg's definition.
inline CreatedOrg* orgOf(CreatedUnit& item)
{
    return item.isOrg() ? static_cast<CreatedOrg*>(&item) : nullptr;
}

inline const CreatedOrg* orgOf(const CreatedUnit& item)
{
    return item.isOrg() ? static_cast<const CreatedOrg*>(&item) : nullptr;
}

} // namespace kestrel
