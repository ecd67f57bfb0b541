// Small helpers for building and inspecting created items in tests.
#pragma once

#include "model/CreatedList.h"
#include "model/CreatedOrg.h"

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace kestrel::test {

inline std::unique_ptr<CreatedUnit> makeItem(UnitLevel level, std::uint32_t referenceNumber, std::string_view name = {})
{
    auto item = CreatedUnit::create(level, nullptr);
    item->referenceNumber = referenceNumber;
    item->setName(name);
    return item;
}

// Appends a new child to the organization and returns it.
inline CreatedUnit& addChild(CreatedUnit& org, UnitLevel level, std::uint32_t referenceNumber,
                             std::string_view name = {})
{
    return org.asOrg()->appendChild(makeItem(level, referenceNumber, name));
}

// Reads the text into the document; true when the stream was left good.
inline bool readText(CreatedList& list, const std::string& text)
{
    std::istringstream in(text);
    return list.read(in).good();
}

inline std::string writeText(const CreatedList& list)
{
    std::ostringstream out;
    list.write(out);
    return out.str();
}

// The names of the items of a sibling list with their subtrees, e.g.
// "A(a1 a2) B", checking every parent link on the way.
inline std::string shape(const CreatedList::Items& items, const CreatedOrg* parent = nullptr)
{
    std::string text;
    for (const auto& item : items) {
        if (!text.empty())
            text += ' ';
        text += item->name;
        if (item->parent() != parent)
            text += "!parent";
        if (const CreatedOrg* org = item->asOrg(); org != nullptr && !org->children().empty())
            text += '(' + shape(org->children(), org) + ')';
    }
    return text;
}

} // namespace kestrel::test
