// The read-only building plans from which units are created.
#pragma once

#include "templates/DomainCodes.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kestrel {

class OrgTemplate;
class TemplateArena;

// What platoon and organization templates have in common.
class UnitTemplate {
public:
    explicit UnitTemplate(UnitLevel templateLevel) : level(templateLevel) {}
    virtual ~UnitTemplate() = default;
    UnitTemplate(const UnitTemplate&) = delete;
    UnitTemplate& operator=(const UnitTemplate&) = delete;

    // The morale a unit newly created from this template receives.
    virtual int defaultMorale() const { return 6; }
    // This template as an organization template, or null for a platoon.
    virtual const OrgTemplate* asOrgTemplate() const { return nullptr; }

    NationId nation() const { return nationOf(level, referenceNumber); }
    int kindDigit() const { return kindDigitOf(referenceNumber); }
    bool inDateRange(int month, int year) const { return kestrel::inDateRange(startDate, endDate, month, year); }
    bool inDateRange(MonthYear date) const { return inDateRange(date.month, date.year); }

    // Gives the template a copy of the text as its name, kept in the
    // template: for templates made by hand.
    void setName(std::string_view text)
    {
        ownName_.assign(text);
        name = ownName_;
    }

    UnitLevel level;
    std::uint32_t referenceNumber = 0;
    // The name. A loaded template's is kept in its database's arena with the
    // other names (one allocation per block, not per name); setName keeps a
    // copy in the template.
    std::string_view name;
    MonthYear startDate = kDefaultStartDate;
    MonthYear endDate = kDefaultEndDate;

private:
    std::string ownName_;
};

// One way of filling a suborganization slot: an earlier loaded template and
// its weight in percent. The database owns the template.
//
// Packed to 12 bytes, as a game folder holds millions of alternatives: the
// members are read and written by name, never through a reference or pointer
// to one of them, which need not be aligned.
#pragma pack(push, 4)
struct UnitAlternative {
    const UnitTemplate* unitTemplate = nullptr;
    int probability = 100;
};
#pragma pack(pop)
static_assert(sizeof(UnitAlternative) == 12);

// One slot of an organization, read from one body line of its record.
//
// The label and the alternatives are views: a loaded entry's point into its
// database's TemplateArena, next to those of the other entries, and an entry
// made by hand must keep what they point to alive as long as the entry.
struct SuborganizationEntry {
    std::string_view label;
    std::span<const UnitAlternative> alternatives;
    MonthYear startDate = kDefaultStartDate;
    MonthYear endDate = kDefaultEndDate;
    // The slot continues on the next body line after this line's end date.
    bool promotion = false;

    bool inDateRange(int month, int year) const { return kestrel::inDateRange(startDate, endDate, month, year); }
    bool inDateRange(MonthYear date) const { return inDateRange(date.month, date.year); }
    // The level of the first alternative's template; 0 without alternatives.
    UnitLevel firstAlternativeLevel() const;
    // Same count of alternatives and, position by position, the same template
    // (identity) with the same probability.
    bool sameAlternatives(const SuborganizationEntry& other) const;
};

// A company, battalion, regiment, brigade, division, corps or army.
class OrgTemplate : public UnitTemplate {
public:
    explicit OrgTemplate(UnitLevel templateLevel) : UnitTemplate(templateLevel) {}

    int defaultMorale() const override { return morale; }
    const OrgTemplate* asOrgTemplate() const override { return this; }

    int morale = 6;
    // The entries in order, one run of a TemplateArena for a loaded template.
    std::span<SuborganizationEntry> entries;
};

// Appends an entry of the label and alternatives to the organization, for a
// template made by hand: the entries so far, the new one and its texts are
// copied into the arena, which must live as long as the template.
SuborganizationEntry& appendEntry(OrgTemplate& org, TemplateArena& arena, std::string_view label,
                                  std::span<const UnitAlternative> alternatives);

// One kind of platoon, leaders included.
class PlatoonTemplate : public UnitTemplate {
public:
    static constexpr int kValueCount = 25;

    PlatoonTemplate() : UnitTemplate(0) { values[3] = values[4] = values[5] = 100; }

    std::string altName1;
    std::string altName2;
    std::array<std::int32_t, kValueCount> values{};
    char codeChar = '1';
    std::string codeWord;
};

} // namespace kestrel
