// What the two Add commands do with a template, shared by the editor and
// orgtool: the size limit, the build in the chosen mode at the document's
// date, the morale rule and the insert. The planner only builds; each front
// end applies the change its own way (the editor through its undo stack,
// orgtool straight to its document).
#pragma once

#include "builder/ChoiceMode.h"

#include "model/DocumentChange.h"
#include "templates/DomainCodes.h"

#include <memory>
#include <optional>
#include <string>

namespace kestrel {

class CreatedList;
class CreatedUnit;
class OrganizationBuilder;
class UnitTemplate;

// Japanese units enter the document with this morale whatever their template says.
inline constexpr NationId kFixedMoraleNation = 21;
inline constexpr int kFixedMorale = 8;

// What an Add comes to: the change that inserts the new build, or the message
// to show instead (the build would be too large; the title is
// kBuildTooLargeTitle). Neither when the user cancelled the build.
struct PlannedAdd {
    std::unique_ptr<DocumentChange> change;
    std::optional<std::string> refusal;
};

// The whole Add command short of applying it: builds the template at the
// document's date in the given mode (the template's default morale is taken
// before the build, which may ask questions) and plans its insert at the
// place, the end of the top level when none is given, as the change "Add".
// The new item takes the default morale, or 8 when its top is of nation 21;
// its serial numbers are given when the change is applied.
PlannedAdd planAdd(const CreatedList& document, OrganizationBuilder& builder, const UnitTemplate& unitTemplate,
                   ChoiceMode mode, std::optional<TreePlace> at = std::nullopt);

// planAdd applied to the document at once, without an undo history
// (orgtool's build). Returns the item now in the document; null when the
// build was refused or cancelled.
CreatedUnit* addFromTemplate(CreatedList& document, OrganizationBuilder& builder, const UnitTemplate& unitTemplate,
                             ChoiceMode mode);

} // namespace kestrel
