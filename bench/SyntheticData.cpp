/*
 * Generates a folder of synthetic template files, one per nation and level, plus optional name
 * lists, and reports their size. writeSyntheticFolder checks the plan, creates the folder and
 * makes one NationWriter per nation, seeded from the plan seed and the nation number. It then
 * writes files level by level, nation by nation. Each file holds platoon lines at level 0 or
 * organization records above it, whose entries point at lower-level templates through
 * syntheticReference. A writer's random generator and previous_ carry over between calls, so a
 * nation's output depends on the order in which its records are written.
 */
#include "SyntheticData.h"

#include "templates/RecordReaders.h"
#include "templates/TemplateDatabase.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <set>
#include <system_error>

namespace kestrel::bench {

namespace {

namespace fs = std::filesystem;

// Bounds the highest organization index so syntheticReference stays within 32 bits: index 4279999
// of level 7 for nation 28 gives 429 * 10000000 + 2800000 + 70000 + 9999 = 4292879999, just under
// 4294967295.
constexpr int kMaxOrgIndex = 4280000;
constexpr int kMaxPlatoonIndex = 99900;

// Slot labels by the level of the slot's first alternative; they use every
// marker of the naming rules so that builds from this data name as real data does.
const char* const kLabels[kLevelCount][3] = {
    {"HQ", "# Platoon", "$(1-4). Platoon"},
    {"$ Company", "& Company", "#/A Company"},
    {"@ Battalion", "$ Battalion", "& Battalion"},
    {"$ Regiment", "@ Regiment", "Regiment"},
    {"$ Brigade", "& Brigade", "# Brigade"},
    {"$ Division", "& Division", "@ Division"},
    {"@ Corps", "$ Corps", "& Corps"},
    {"$ Army", "& Army", "@ Army"},
};

// Template names by level; the number after them keeps them apart in lists.
const char* const kNames[kLevelCount] = {
    "Platoon type",    "$ Company, type",  "$ Battalion, type", "@ Regiment, type",
    "$ Brigade, type", "$ Division, type", "@ Corps, type",     "& Army, type",
};

// One choice for an entry slot: a template named by its level and its index at that level, chosen
// with the given weight.
struct Alternative {
    UnitLevel level;
    int index;
    int weight;
};

// Writes the records of one nation. It reads the plan by reference, so the plan must outlive the
// writer.
class NationWriter {
public:
    NationWriter(const NationPlan& plan, std::uint32_t seed) : plan_(plan), random_(seed) {}

    std::string platoonLine(int index);
    std::string orgRecord(UnitLevel level, int index);

private:
    // Returns 0 to 99, so percent() < p holds with chance p/100: never when p is 0, always when p
    // is 100 or more.
    int percent() { return std::uniform_int_distribution<int>(0, 99)(random_); }
    std::vector<Alternative> drawAlternatives(UnitLevel level);
    std::string entryLine(const std::vector<Alternative>& alternatives, const char* dates, bool promotion,
                          const std::string& label);

    const NationPlan& plan_;
    std::mt19937 random_;
    // Alternatives of the slot just written, which the next slot may repeat. orgRecord clears them
    // so runs never cross records.
    std::vector<Alternative> previous_;
};

// Strength runs from 10 to 40 with the index; index 45 gives 10 + 45 % 31 = 24.
std::string NationWriter::platoonLine(int index)
{
    const std::uint32_t ref = syntheticReference(plan_.nation, 0, index);
    const int strength = 10 + index % 31;
    std::string line = "P " + std::to_string(ref) + ' ' + std::to_string(strength);
    line += " 4 2 100 100 100 5 3 1 I 2 0 0 0 0 0 0 kit" + std::to_string(index % 97);
    line += " 0 0 0 0 0 0 48 6 73 12 0 0 0 ";
    line += std::string(kNames[0]) + ' ' + std::to_string(index) + ", Pl " + std::to_string(index) + ", Platoons";
    scrambleLine(line);
    return line;
}

// Needs at least one lower level with templates; otherwise the draw below has an empty range.
// checkPlan rejects such plans whenever entries are wanted.
std::vector<Alternative> NationWriter::drawAlternatives(UnitLevel level)
{
    // The levels below within reach that have templates.
    std::vector<UnitLevel> levels;
    // Walks downward from the nearest level, so depth 1 keeps only the closest level that has
    // templates.
    for (UnitLevel lower = level - 1; lower >= 0; --lower) {
        if (plan_.templatesPerLevel[static_cast<std::size_t>(lower)] <= 0)
            continue;
        levels.push_back(lower);
        if (static_cast<int>(levels.size()) >= std::max(1, plan_.depth))
            break;
    }
    const int count = std::clamp(plan_.alternativesPerEntry, 1, 100);
    // Weights of at least 1 each, adding up to 100.
    std::vector<int> weights(static_cast<std::size_t>(count), 1);
    // Each weight starts at 1 and the remaining 100 - count units go to random slots. With 3
    // alternatives, 97 units are spread over three 1s, so the sum is always 100.
    for (int spare = 100 - count; spare > 0; --spare)
        ++weights[static_cast<std::size_t>(std::uniform_int_distribution<int>(0, count - 1)(random_))];

    std::vector<Alternative> alternatives;
    for (int i = 0; i < count; ++i) {
        const UnitLevel lower = levels[static_cast<std::size_t>(
            std::uniform_int_distribution<int>(0, static_cast<int>(levels.size()) - 1)(random_))];
        const int available = plan_.templatesPerLevel[static_cast<std::size_t>(lower)];
        // The chosen level has at least one template, because only such levels enter levels, so
        // the index range 0 to available - 1 is never empty.
        alternatives.push_back({lower, std::uniform_int_distribution<int>(0, available - 1)(random_),
                                weights[static_cast<std::size_t>(i)]});
    }
    return alternatives;
}

// Builds one entry line: the dates, " +" for the first half of a promotion, then each alternative
// as level letter and reference. The weight appears in parentheses only when there is more than
// one alternative.
std::string NationWriter::entryLine(const std::vector<Alternative>& alternatives, const char* dates, bool promotion,
                                    const std::string& label)
{
    std::string line = dates;
    if (promotion)
        line += " +";
    for (const Alternative& alternative : alternatives) {
        line += ' ';
        if (alternatives.size() > 1)
            line += '(' + std::to_string(alternative.weight) + ')';
        line += levelLetter(alternative.level);
        line += std::to_string(syntheticReference(plan_.nation, alternative.level, alternative.index));
    }
    if (!label.empty())
        line += ' ' + label;
    line += '\n';
    return line;
}

std::string NationWriter::orgRecord(UnitLevel level, int index)
{
    std::string record;
    // About commentPercent of records begin with a bracketed comment line.
    if (percent() < plan_.commentPercent)
        record += "[record " + std::to_string(index) + " of level " + std::to_string(level) + "]\n";
    record += "48 6 73 12 ";
    record += levelLetter(level);
    record += std::to_string(syntheticReference(plan_.nation, level, index)) + ' ' + std::to_string(5 + index % 5)
              + ' ';
    record += std::string(kNames[level]) + ' ' + std::to_string(index) + '\n';

    previous_.clear();
    for (int slot = 0; slot < plan_.entriesPerOrganization; ++slot) {
        std::vector<Alternative> alternatives;
        // With chance runPercent, a slot repeats the previous slot's alternatives, giving runs of
        // equal entries.
        if (!previous_.empty() && percent() < plan_.runPercent)
            alternatives = previous_;
        else
            alternatives = drawAlternatives(level);
        // The label depends on the first alternative's level and cycles through the three labels
        // of that level as the slot number rises.
        const std::string label = kLabels[alternatives.front().level][static_cast<std::size_t>(slot) % 3];
        // A promoted slot becomes two lines that split the date range: the earlier one marked with
        // " +", the later one plain.
        if (percent() < plan_.promotionPercent) {
            record += entryLine(alternatives, "48 6 60 12", true, label);
            record += entryLine(alternatives, "61 1 73 12", false, label);
        } else {
            record += entryLine(alternatives, "48 6 73 12", false, label);
        }
        previous_ = std::move(alternatives);
    }
    // The blank line ends the record.
    record += '\n';
    return record;
}

// Returns the first problem found, or nothing. A level may only have entries if some level below
// it has templates, which is what drawAlternatives requires.
std::optional<std::string> checkPlan(const SyntheticPlan& plan)
{
    std::set<NationId> seen;
    for (const NationPlan& nation : plan.nations) {
        const std::string which = "nation " + std::to_string(nation.nation) + ": ";
        if (nation.nation < 0 || nation.nation >= kNationCount)
            return which + "not a nation number 0 to 28";
        // insert reports false for a nation already seen, so a duplicate is caught at its second
        // appearance.
        if (!seen.insert(nation.nation).second)
            return which + "planned twice";
        if (nation.templatesPerLevel[0] > kMaxPlatoonIndex)
            return which + "too many platoons";
        bool anyBelow = nation.templatesPerLevel[0] > 0;
        for (UnitLevel level = 1; level < kLevelCount; ++level) {
            const int count = nation.templatesPerLevel[static_cast<std::size_t>(level)];
            if (count > kMaxOrgIndex)
                return which + "too many templates of level " + std::to_string(level);
            if (count > 0 && nation.entriesPerOrganization > 0 && !anyBelow)
                return which + "level " + std::to_string(level) + " has no lower level to refer to";
            anyBelow = anyBelow || count > 0;
        }
    }
    return std::nullopt;
}

// Closing before the test makes a failed flush count as a failure.
bool writeFile(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    return static_cast<bool>(out);
}

// Writes 24 leader names and, for each level from 1 up, 12 unit names.
std::optional<std::string> writeNameLists(const fs::path& folder, NationId nation)
{
    const std::string number = std::to_string(nation);
    std::string leaders;
    for (int i = 1; i <= 24; ++i)
        leaders += "Col. Leader " + number + '-' + std::to_string(i) + '\n';
    if (!writeFile(folder / ("leader" + number + ".oob"), leaders))
        return "cannot write the leader list of nation " + number;
    for (UnitLevel level = 1; level < kLevelCount; ++level) {
        std::string names;
        for (int i = 1; i <= 12; ++i)
            names += std::string(folderLabel(level)) + ' ' + number + '-' + std::to_string(i) + '\n';
        const std::string fileName = std::string(fileStem(level)) + number + ".txt";
        if (!writeFile(folder / fileName, names))
            return "cannot write " + fileName;
    }
    return std::nullopt;
}

std::size_t countLines(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

// Level 0 puts the index modulo 999 in the low digits and the rest in the hundred-thousands.
// Nation 3, index 1000 gives 100000 + 3000 + 1 + 1 = 103002. Higher levels use blocks of ten
// million: level 2, nation 3, index 12345 gives 20000000 + 300000 + 20000 + 2345 = 20322345.
std::uint32_t syntheticReference(NationId nation, UnitLevel level, int index)
{
    const auto n = static_cast<std::uint32_t>(nation);
    const auto i = static_cast<std::uint32_t>(index);
    if (level == 0)
        return i / 999 * 100000 + n * 1000 + i % 999 + 1;
    return (i / 10000 + 1) * 10000000 + n * 100000 + static_cast<std::uint32_t>(level) * 10000 + i % 10000;
}

// Scales the per-level counts for every nation, with at least 1 each. Scale 0.5 gives 500, 450,
// 300, 175, 125, 90, 50 and 35.
SyntheticPlan loadBenchmarkPlan(double scale)
{
    static constexpr std::array<int, kLevelCount> kPerLevel = {1000, 900, 600, 350, 250, 180, 100, 70};
    SyntheticPlan plan;
    for (NationId nation = 0; nation < kNationCount; ++nation) {
        NationPlan n;
        n.nation = nation;
        for (std::size_t level = 0; level < kPerLevel.size(); ++level)
            n.templatesPerLevel[level] = std::max(1, static_cast<int>(std::lround(kPerLevel[level] * scale)));
        n.entriesPerOrganization = 8;
        n.alternativesPerEntry = 3;
        n.depth = 3;
        n.runPercent = 25;
        n.promotionPercent = 10;
        n.commentPercent = 5;
        plan.nations.push_back(n);
    }
    return plan;
}

// One template per level up to topLevel, clamped into range. Each entry has a single alternative
// and depth 1, so it refers to the only template one level down.
NationPlan fullExpansionPlan(NationId nation, int entries, UnitLevel topLevel)
{
    NationPlan n;
    n.nation = nation;
    for (UnitLevel level = 0; level <= std::clamp(topLevel, 0, kLevelCount - 1); ++level)
        n.templatesPerLevel[static_cast<std::size_t>(level)] = 1;
    n.entriesPerOrganization = entries;
    n.alternativesPerEntry = 1;
    n.depth = 1;
    return n;
}

std::optional<std::string> writeSyntheticFolder(const fs::path& folder, const SyntheticPlan& plan,
                                                SyntheticSummary* summary)
{
    if (auto problem = checkPlan(plan))
        return problem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        return "cannot create " + folder.string() + ": " + ec.message();

    SyntheticSummary local;
    // Without a caller's summary, the totals go to a local that is discarded. Either way they
    // start from zero.
    SyntheticSummary& sum = summary ? *summary : local;
    sum = {};

    std::vector<const NationPlan*> ordered;
    for (const NationPlan& nation : plan.nations)
        ordered.push_back(&nation);
    // Sorts pointers rather than copies, so the writers below refer to the plan's own nation
    // entries.
    std::sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->nation < b->nation; });

    // Files in the order in which loading reads them: level by level, nation by nation.
    std::vector<NationWriter> writers;
    writers.reserve(ordered.size());
    for (const NationPlan* nation : ordered)
        writers.emplace_back(*nation, plan.seed * 7919u + static_cast<std::uint32_t>(nation->nation));

    for (UnitLevel level = 0; level < kLevelCount; ++level) {
        for (std::size_t n = 0; n < ordered.size(); ++n) {
            const int count = ordered[n]->templatesPerLevel[static_cast<std::size_t>(level)];
            if (count <= 0)
                continue;
            std::string text;
            if (level > 0)
                text += "[synthetic " + std::string(folderLabel(level)) + " of nation "
                        + std::to_string(ordered[n]->nation) + "]\n";
            for (int index = 0; index < count; ++index)
                text += level == 0 ? writers[n].platoonLine(index) + '\n' : writers[n].orgRecord(level, index);
            const fs::path path = folder / templateFileName(level, ordered[n]->nation);
            if (!writeFile(path, text))
                return "cannot write " + path.string();
            sum.templates += static_cast<std::size_t>(count);
            sum.lines += countLines(text);
            sum.bytes += text.size();
            sum.templateFiles.push_back(path);
        }
    }
    if (plan.nameLists) {
        for (const NationPlan* nation : ordered) {
            if (auto problem = writeNameLists(folder, nation->nation))
                return problem;
        }
    }
    // Name lists are written only after every template file has been written successfully.
    return std::nullopt;
}

} // namespace kestrel::bench
