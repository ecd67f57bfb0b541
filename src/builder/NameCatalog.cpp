/*
 * Holds leader names per nation and unit names per nation and echelon, fills them from name files
 * or from single additions, and picks from them at random. Lookups outside the valid nations and
 * echelons give a null list for writing, so additions are dropped, and a shared empty list for
 * reading. Leader picks use a source seeded at construction; unit-name picks use a source created
 * lazily.
 */
#include "builder/NameCatalog.h"

#include "builder/RandomChoice.h"

#include "templates/TextFile.h"

namespace kestrel {

namespace {

// This list is handed out for any nation or level out of range; being const, it is never written.
const NameCatalog::NameList kNoNames;

bool validNation(NationId nation)
{
    return nation >= 0 && nation < kNationCount;
}

} // namespace

std::string nameFileName(std::string_view pattern, int number)
{
    std::string name(pattern);
    // Only the first "%d" is replaced; for example, "leader%d.oob" with 3 becomes "leader3.oob".
    const auto at = name.find("%d");
    if (at != std::string::npos)
        name.replace(at, 2, std::to_string(number));
    return name;
}

// Both sources come from the same seeding; sharedSource_ takes its seed value at once.
NameCatalog::NameCatalog(Seeding seeding) : sharedSource_(seeding.seed()), nameSource_(seeding) {}

void NameCatalog::appendNameFile(const std::filesystem::path& folder, std::string_view pattern, NationId nation,
                                 NameList& target)
{
    TextFile file;
    if (!file.open(folder / nameFileName(pattern, nation)))
        return;
    std::string_view line;
    // Each line read is copied into its own string, in file order.
    while (file.readLine(line))
        target.emplace_back(line);
}

void NameCatalog::load(const std::filesystem::path& folder)
{
    // Every list is cleared first, so a reload replaces the names rather than adding to them, and
    // a nation whose files are missing ends up with empty lists.
    for (NameList& list : leaderNames_)
        list.clear();
    for (auto& lists : unitNames_) {
        for (NameList& list : lists)
            list.clear();
    }
    for (NationId nation = 0; nation < kNationCount; ++nation) {
        appendNameFile(folder, "leader%d.oob", nation, *leaderList(nation));
        // Levels start at 1, matching unitList, which refuses level 0.
        for (UnitLevel level = 1; level < kLevelCount; ++level)
            appendNameFile(folder, std::string(fileStem(level)) + "%d.txt", nation, *unitList(nation, level));
    }
}

NameCatalog::NameList* NameCatalog::leaderList(NationId nation)
{
    return validNation(nation) ? &leaderNames_[static_cast<std::size_t>(nation)] : nullptr;
}

NameCatalog::NameList* NameCatalog::unitList(NationId nation, UnitLevel level)
{
    // Platoons have no name files; their lists stay empty.
    if (!validNation(nation) || level < 1 || level >= kLevelCount)
        return nullptr;
    return &unitNames_[static_cast<std::size_t>(nation)][static_cast<std::size_t>(level)];
}

void NameCatalog::addLeaderName(NationId nation, std::string name)
{
    if (NameList* list = leaderList(nation))
        list->push_back(std::move(name));
}

void NameCatalog::addUnitName(NationId nation, UnitLevel level, std::string name)
{
    if (NameList* list = unitList(nation, level))
        list->push_back(std::move(name));
}

const NameCatalog::NameList& NameCatalog::leaderNames(NationId nation) const
{
    return validNation(nation) ? leaderNames_[static_cast<std::size_t>(nation)] : kNoNames;
}

const NameCatalog::NameList& NameCatalog::unitNames(NationId nation, UnitLevel level) const
{
    if (!validNation(nation) || level < 1 || level >= kLevelCount)
        return kNoNames;
    return unitNames_[static_cast<std::size_t>(nation)][static_cast<std::size_t>(level)];
}

std::string NameCatalog::pickLeaderName(NationId nation)
{
    return pickReservoir(leaderNames(nation), sharedSource_);
}

std::string NameCatalog::pickUnitName(NationId nation, UnitLevel level)
{
    // The source comes into being with the first request, even one that finds
    // an empty list.
    RandomSource& source = nameSource_.get();
    const std::string* name = pickUniform(unitNames(nation, level), source);
    return name ? *name : std::string();
}

} // namespace kestrel
