// The quick list of the editor's Jump command: the created items and the
// templates of the filter date that match a text, each with the line the
// list shows for it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

class CreatedList;
class CreatedUnit;
class TemplateSearch;
class UnitTemplate;

struct JumpTarget {
    // Exactly one of the two is set.
    const CreatedUnit* createdItem = nullptr;
    const UnitTemplate* unitTemplate = nullptr;
    // "#12  3rd Battalion" for a created item, "B2220001  1st Battalion
    // (Israel, Battalions)" for a template.
    std::string text;
};

// The created items that match the text as Find matches them (label or
// serial number), in the tree's order, then the templates that match it as
// the filter does; at most `limit` of each kind. The empty text gives
// nothing.
std::vector<JumpTarget> jumpTargets(const TemplateSearch& templates, const CreatedList& document,
                                    std::string_view latin1Text, std::size_t limit);

} // namespace kestrel
