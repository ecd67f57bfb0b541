// Small template sets built in memory, and a readable dump of created trees.
#pragma once

#include "model/CreatedOrg.h"
#include "templates/TemplateDatabase.h"
#include "templates/UnitTemplate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrel::test {

// Adds templates to a database of its own and hands out plain pointers.
class TemplateKit {
public:
    PlatoonTemplate* platoon(std::uint32_t referenceNumber, std::string_view name)
    {
        auto platoon = std::make_unique<PlatoonTemplate>();
        platoon->referenceNumber = referenceNumber;
        platoon->setName(name);
        PlatoonTemplate* raw = platoon.get();
        database.add(std::move(platoon));
        return raw;
    }

    OrgTemplate* org(UnitLevel level, std::uint32_t referenceNumber, std::string_view name, int morale = 6)
    {
        auto org = std::make_unique<OrgTemplate>(level);
        org->referenceNumber = referenceNumber;
        org->setName(name);
        org->morale = morale;
        OrgTemplate* raw = org.get();
        database.add(std::move(org));
        return raw;
    }

    // Appends an entry in force from June 1948 to December 1973.
    static SuborganizationEntry& entry(OrgTemplate& org, std::string_view label,
                                       const std::vector<UnitAlternative>& alternatives)
    {
        return appendEntry(org, handMadeArena(), label, alternatives);
    }

    // Where the entries of templates made by hand are kept, for any database.
    static TemplateArena& handMadeArena()
    {
        static TemplateArena arena;
        return arena;
    }

    TemplateDatabase database;
};

// One line per item, indented by depth: the name and the type letter with
// the reference number.
inline std::string dumpTree(const CreatedUnit& item, int depth = 0)
{
    std::string text(static_cast<std::size_t>(depth) * 2, ' ');
    text += item.name.str() + " [" + levelLetter(item.level) + std::to_string(item.referenceNumber) + "]\n";
    if (const CreatedOrg* org = item.asOrg())
        for (const auto& child : org->children())
            text += dumpTree(*child, depth + 1);
    return text;
}

} // namespace kestrel::test
