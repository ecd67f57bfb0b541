// A created organization: a company or anything above, with its children.
#pragma once

#include "model/CreatedUnit.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace kestrel {

// An organization owns its children; destroying it destroys its subtree.
// Every walk over the subtree keeps its own stack instead of recursing, so
// that any depth of nesting that a file can hold is safe.
class CreatedOrg : public CreatedUnit {
public:
    using Children = std::vector<std::unique_ptr<CreatedUnit>>;

    CreatedOrg(UnitLevel itemLevel, CreatedOrg* parentOrg) : CreatedUnit(itemLevel, parentOrg, OrgTag{}) {}
    ~CreatedOrg() override;

    void setMorale(int value) override;
    std::istream& read(std::istream& in) override;
    std::ostream& write(std::ostream& out, int indent) const override;
    void clearMark() override;
    CreatedUnit* findBySerialNumber(int serial) override;
    void collectAll(std::vector<CreatedUnit*>& list) override;
    void collectLowestElements(std::vector<CreatedUnit*>& list) override;
    void setCommandRating(int rating) override;
    bool hasLeaders() const override;
    bool hasSubOrganizations() const override;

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
    void appendMadeChildren(Children::iterator first, Children::iterator last);

private:
    Children children_;
};

// Moves the entry at one position of the list to the other, the entries in
// between shifting by one place.
void moveEntry(CreatedOrg::Children& list, std::size_t from, std::size_t to);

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
