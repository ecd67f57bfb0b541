// What the two Add commands do with a template, shared by the editor and orgtool.
#pragma once

#include "builder/ChoiceMode.h"

#include "templates/DomainCodes.h"

#include <memory>

namespace kestrel {

class CreatedList;
class CreatedUnit;
class OrganizationBuilder;
class UnitTemplate;

// Japanese units enter the document with this morale whatever their template says.
inline constexpr NationId kFixedMoraleNation = 21;
inline constexpr int kFixedMorale = 8;

// The morale a new item enters the document with: the given one, or 8 for a
// top-level item of nation 21.
int moraleOnAdding(const CreatedUnit& item, int morale);

// Adds a new build at the end of the document, numbered and with the morale
// rule applied. Returns the item now in the document; null when there is none.
CreatedUnit* addBuiltItem(CreatedList& document, std::unique_ptr<CreatedUnit> item, int morale);

// The whole Add command: builds the template at the filter date in the given
// mode and adds the result with the template's default morale.
CreatedUnit* addFromTemplate(CreatedList& document, OrganizationBuilder& builder, const UnitTemplate& unitTemplate,
                             ChoiceMode mode, MonthYear filterDate);

} // namespace kestrel
