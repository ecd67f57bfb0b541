// What the Created tree shows, without any user interface: the root, a label
// and an image for every created item, and the detail line under a platoon
// whose template is known. The editor's tree model and `orgtool show` both
// read it, so that the rules live in one place.
#pragma once

#include <string>
#include <string_view>

namespace kestrel {

class CreatedUnit;
class TemplateDatabase;
class UnitTemplate;

struct CreatedTreeContent {
    static constexpr const char* kRootText = "Created Units and Organizations";
    // Tree images are the Available tree's: 0 the roots, level + 1 for the
    // echelons, nation + 9 for the nations.
    static constexpr int kRootImage = 0;
    static constexpr int kNoImage = -1;

    // The item's label: its name as the document holds it.
    static std::string_view label(const CreatedUnit& item);
    // The item's nation image; kNoImage for a nation outside the list.
    static int image(const CreatedUnit& item);

    // The template that a detail line shows under the item: the platoon's own
    // template when the database has it; null for organizations and for
    // platoons of unknown templates, which get no detail line.
    static const UnitTemplate* detailTemplate(const TemplateDatabase& database, const CreatedUnit& item);
    // The detail line: the template's name and the morale in parentheses.
    static std::string detailText(const UnitTemplate& platoonTemplate, int morale);
    // The detail line's echelon image; kNoImage for a level outside the list.
    static int detailImage(const UnitTemplate& platoonTemplate);
};

} // namespace kestrel
