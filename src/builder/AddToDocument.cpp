#include "builder/AddToDocument.h"

#include "builder/OrganizationBuilder.h"

#include "model/CreatedList.h"
#include "templates/UnitTemplate.h"

namespace kestrel {

int moraleOnAdding(const CreatedUnit& item, int morale)
{
    return item.parent() == nullptr && item.nation() == kFixedMoraleNation ? kFixedMorale : morale;
}

CreatedUnit* addBuiltItem(CreatedList& document, std::unique_ptr<CreatedUnit> item, int morale)
{
    if (!item)
        return nullptr;
    const int finalMorale = moraleOnAdding(*item, morale);
    return &document.addItem(std::move(item), finalMorale);
}

CreatedUnit* addFromTemplate(CreatedList& document, OrganizationBuilder& builder, const UnitTemplate& unitTemplate,
                             ChoiceMode mode, MonthYear filterDate)
{
    // The morale is taken from the template before the build starts.
    const int morale = unitTemplate.defaultMorale();
    std::unique_ptr<CreatedUnit> item = mode == ChoiceMode::Automatic
                                            ? builder.buildWithAutoChoices(unitTemplate, filterDate)
                                            : builder.buildWithUserChoices(unitTemplate, filterDate);
    return addBuiltItem(document, std::move(item), morale);
}

} // namespace kestrel
