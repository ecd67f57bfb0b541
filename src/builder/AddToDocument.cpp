/*
 * Turns a template into a planned insert and, for the direct path, applies it at once. planAdd
 * checks the size limit first, then builds the template in the chosen mode at the document's date,
 * sets the morale and wraps the single new item in an insert change; addFromTemplate applies that
 * change straight to the document and hands back the inserted item.
 */
#include "builder/AddToDocument.h"

#include "builder/OrganizationBuilder.h"

#include "model/CreatedList.h"
#include "templates/UnitTemplate.h"

#include <vector>

namespace kestrel {

namespace {

// A new build is the top of its own tree until it is inserted.
int moraleOnAdding(const CreatedUnit& item, int morale)
{
    // Only a parentless item of kFixedMoraleNation gets kFixedMorale: a nation-21 build whose
    // template morale is 5 gets 8, while any other nation keeps 5.
    return item.parent() == nullptr && item.nation() == kFixedMoraleNation ? kFixedMorale : morale;
}

} // namespace

PlannedAdd planAdd(const CreatedList& document, OrganizationBuilder& builder, const UnitTemplate& unitTemplate,
                   ChoiceMode mode, std::optional<TreePlace> at)
{
    PlannedAdd planned;
    const MonthYear date = document.date;
    // A refusal returns before any build starts, so no choice or description is asked for and
    // change stays null.
    planned.refusal = oversizedBuildMessage(unitTemplate, date);
    if (planned.refusal)
        return planned;
    // The morale is taken from the template before the build starts.
    const int morale = unitTemplate.defaultMorale();
    std::unique_ptr<CreatedUnit> item = mode == ChoiceMode::Automatic
                                            ? builder.buildWithAutoChoices(unitTemplate, date)
                                            : builder.buildWithUserChoices(unitTemplate, date);
    // A null item means the build was cancelled, so both change and refusal stay empty.
    if (!item)
        return planned;
    item->setMorale(moraleOnAdding(*item, morale));
    std::vector<std::unique_ptr<CreatedUnit>> items;
    items.push_back(std::move(item));
    // Without a place the insert goes under a null parent at index items().size(), after the last
    // top-level item.
    planned.change = makeInsert(at.value_or(TreePlace{nullptr, document.items().size()}), std::move(items), "Add");
    return planned;
}

CreatedUnit* addFromTemplate(CreatedList& document, OrganizationBuilder& builder, const UnitTemplate& unitTemplate,
                             ChoiceMode mode)
{
    PlannedAdd planned = planAdd(document, builder, unitTemplate, mode);
    // Refused and cancelled adds both end here with null; the refusal text is not passed on.
    if (!planned.change)
        return nullptr;
    planned.change->apply(document, nullptr);
    return planned.change->subject();
}

} // namespace kestrel
