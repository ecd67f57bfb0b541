// A created organization: a company or anything above, with its children.
#pragma once

#include "CreatedUnit.h"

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
    void setCommandRating(int value) override;
    bool hasLeaders() const override;
    bool hasSubOrganizations() const override;

    // Appends the child at the end of children and makes this its parent.
    CreatedUnit& appendChild(std::unique_ptr<CreatedUnit> child);

    Children children;
};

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
