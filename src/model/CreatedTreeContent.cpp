/*
 * Turns a created item into what the Created tree shows: its name as the label, a nation image,
 * and, for a platoon whose template the database finds, a detail line with an echelon image. A
 * nation or level outside its range gets kNoImage.
 */
#include "model/CreatedTreeContent.h"

#include "model/CreatedUnit.h"

#include "templates/DomainCodes.h"
#include "templates/TemplateDatabase.h"
#include "templates/UnitTemplate.h"

namespace kestrel {

namespace {

constexpr int kFirstEchelonImage = 1;
// The nation images start right after one image for each echelon level.
constexpr int kFirstNationImage = kFirstEchelonImage + kLevelCount;

} // namespace

std::string_view CreatedTreeContent::label(const CreatedUnit& item)
{
    return item.name;
}

int CreatedTreeContent::image(const CreatedUnit& item)
{
    const NationId nation = item.nation();
    return nation >= 0 && nation < kNationCount ? kFirstNationImage + nation : kNoImage;
}

const UnitTemplate* CreatedTreeContent::detailTemplate(const TemplateDatabase& database, const CreatedUnit& item)
{
    return item.isOrg() ? nullptr : database.find(item.level, item.referenceNumber);
}

std::string CreatedTreeContent::detailText(const UnitTemplate& platoonTemplate, int morale)
{
    // A template named Rifles with morale 7 gives "Rifles (7)".
    return std::string(platoonTemplate.name) + " (" + std::to_string(morale) + ')';
}

int CreatedTreeContent::detailImage(const UnitTemplate& platoonTemplate)
{
    const int level = platoonTemplate.level;
    return level >= 0 && level < kLevelCount ? kFirstEchelonImage + level : kNoImage;
}

} // namespace kestrel
