// The per-nation leader lists and unit-name lists that new units are named from.
#pragma once

#include "builder/RandomSource.h"

#include "templates/DomainCodes.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

class NameCatalog {
public:
    using NameList = std::vector<std::string>;

    // The source for leader picks is created at once; the one for unit names
    // when a name is first asked for.
    explicit NameCatalog(Seeding seeding = Seeding::fromClock());
    NameCatalog(const NameCatalog&) = delete;
    NameCatalog& operator=(const NameCatalog&) = delete;

    // Appends one entry per line of the file that the pattern names for the
    // nation ("%d" replaced by the nation number), relative to the folder.
    // A file that cannot be opened leaves the list as it was, silently.
    static void appendNameFile(const std::filesystem::path& folder, std::string_view pattern, NationId nation,
                               NameList& target);

    // For every nation in turn: "leader%d.oob", then "company%d.txt" to
    // "army%d.txt", in place of the names held before.
    void load(const std::filesystem::path& folder);

    void addLeaderName(NationId nation, std::string name);
    void addUnitName(NationId nation, UnitLevel level, std::string name);

    // Empty lists for nations outside 0..28 and levels outside 1..7.
    const NameList& leaderNames(NationId nation) const;
    const NameList& unitNames(NationId nation, UnitLevel level) const;

    // A leader of the nation by reservoir pick; the empty text without leaders.
    std::string pickLeaderName(NationId nation);
    // A unit name of the nation and echelon by uniform pick; the empty text
    // when the list is empty.
    std::string pickUnitName(NationId nation, UnitLevel level);

    bool nameSourceCreated() const { return nameSource_.created(); }

private:
    NameList* leaderList(NationId nation);
    NameList* unitList(NationId nation, UnitLevel level);

    std::array<NameList, kNationCount> leaderNames_;
    std::array<std::array<NameList, kLevelCount>, kNationCount> unitNames_;
    LinearCongruentialSource sharedSource_;
    LazyRandomSource nameSource_;
};

// The file name of a name list: the pattern with "%d" replaced by the number.
std::string nameFileName(std::string_view pattern, int number);

} // namespace kestrel
