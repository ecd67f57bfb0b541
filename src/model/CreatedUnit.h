// A created platoon-level unit, and the base of every created item.
#pragma once

#include "model/ItemName.h"
#include "model/ItemPool.h"

#include "templates/DomainCodes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

class CreatedList;
class CreatedOrg;

// One unit of the order of battle that the user builds. A plain CreatedUnit is
// a platoon (level 0); organizations are CreatedOrg. The class follows the
// level at construction and never changes.
//
// A document may hold millions of items, so an item is kept small: no table
// of virtual functions (the operations below look at isOrg() and hand an
// organization's case to CreatedOrg, in CreatedUnitDispatch.cpp), the name
// inside the item when it is short, and the item's memory from the item pool.
// Deleting a CreatedUnit destroys and releases whichever of the two classes it
// is. Reading and writing items are OrgFileReader's and OrgFileWriter's.
class CreatedUnit {
public:
    // Names keep at most this many characters: the organization file reader
    // takes no more back, so a longer name would spill into the next record.
    static constexpr std::size_t kMaxNameLength = 1023;

    CreatedUnit(UnitLevel itemLevel, CreatedOrg* parentOrg) : level(itemLevel), parent_(parentOrg) {}
    CreatedUnit(const CreatedUnit&) = delete;
    CreatedUnit& operator=(const CreatedUnit&) = delete;
    ~CreatedUnit() = default;

    static void* operator new(std::size_t bytes);
    // Destroys the item as the class it is and gives its memory back.
    static void operator delete(CreatedUnit* item, std::destroying_delete_t);

    // A CreatedUnit for level 0, a CreatedOrg for any other level.
    static std::unique_ptr<CreatedUnit> create(UnitLevel itemLevel, CreatedOrg* parentOrg);

    // The morale of the item (and of its whole subtree for an organization).
    void setMorale(int value);
    void clearMark();
    // The first item of the subtree, in pre-order, with the serial number.
    CreatedUnit* findBySerialNumber(int serial);
    // Appends the subtree in pre-order.
    void collectAll(std::vector<CreatedUnit*>& list);
    // Appends the smallest elements of the subtree: platoons other than leaders
    // and name-only platoons, and organizations made of platoons alone.
    void collectLowestElements(std::vector<CreatedUnit*>& list);
    // Gives every leader of the subtree the rating, 1..5, each within its own
    // group of five (withCommandRating). Organizations' reference numbers
    // never change: they designate the organization's template.
    void setCommandRating(int rating);
    bool hasLeaders() const;
    bool hasSubOrganizations() const;

    NationId nation() const { return nationOf(level, referenceNumber); }
    int side() const { return sideOf(nation()); }
    int kindDigit() const { return kindDigitOf(referenceNumber); }
    bool isLeader() const { return kindDigit() == kLeaderKind; }

    // The name becomes the text without its parenthesized groups, cut to
    // kMaxNameLength characters; line feeds are dropped, since a name is one
    // line of the organization file.
    void setName(std::string_view text);

    // This item as an organization; null for a platoon-level unit.
    CreatedOrg* asOrg();
    const CreatedOrg* asOrg() const;
    bool isOrg() const { return isOrg_; }

    // The organization whose children hold this item; null at the top level
    // and for an item that is held by no organization. Only the organization
    // and the document change it, as they take the item in or give it up.
    CreatedOrg* parent() { return parent_; }
    const CreatedOrg* parent() const { return parent_; }

    const UnitLevel level;
    std::uint32_t referenceNumber = 0;
    std::int32_t serialNumber = 0;
    std::int32_t morale = 0;
    bool marked = false;

private:
    // isOrg_ follows marked, so that the small fields share one word.
    bool isOrg_ = false;

public:
    ItemName name;

protected:
    struct OrgTag {};
    CreatedUnit(UnitLevel itemLevel, CreatedOrg* parentOrg, OrgTag) : level(itemLevel), isOrg_(true), parent_(parentOrg)
    {
    }

private:
    friend class CreatedOrg;
    friend class CreatedList;

    CreatedOrg* parent_;
};

// A list of items owned in order: the document's top-level items and an
// organization's children, each one block of the item pool.
using ItemList = std::vector<std::unique_ptr<CreatedUnit>, ItemPoolAllocator<std::unique_ptr<CreatedUnit>>>;

// The text without its parenthesized groups.
std::string withoutParenthesizedGroups(std::string_view text);
// The name that setName gives for the text, as the organization file will
// hold it.
std::string nameAsSaved(std::string_view text);

} // namespace kestrel
