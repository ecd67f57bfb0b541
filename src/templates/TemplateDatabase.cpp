/*
 * Loads the platoon and organization template files of a folder into templates held in an arena,
 * and indexes them for lookup. load walks the levels in order, and loadLevel picks the numbered
 * files of a level or else its generic file. The per-kind readers check the limits around each
 * record and hand every template to addTemplate. addTemplate alone fills the level index, the
 * per-number counts and the nation flags, so templates added by hand land in the same tables as
 * loaded ones.
 */
#include "templates/TemplateDatabase.h"

#include "templates/ErrorLog.h"
#include "templates/LargePages.h"
#include "templates/RecordReaders.h"
#include "templates/TextFile.h"

#include <algorithm>
#include <cstdio>

namespace kestrel {

std::string templateFileName(UnitLevel level, int number)
{
    std::string name = fileStem(level);
    // A negative number means the generic file, with no digits; %02d pads to at least two digits,
    // so 5 gives "05" and 123 stays "123".
    if (number >= 0) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%02d", number);
        name += digits;
    }
    // Level 0, the platoons, has its own extension; every other level shares the other one.
    name += level == 0 ? ".obx" : ".oob";
    return name;
}

std::optional<std::string> TemplateDatabase::load(const std::filesystem::path& folder, ErrorLog& log)
{
    // A key text set beforehand is kept; only an empty one is replaced by the built-in one.
    if (keyText_.empty())
        keyText_ = std::string(kPlatoonKeyText);
    // One text for all the files: each is read into the memory of the one
    // before, instead of memory that the heap takes from the kernel and gives
    // back for every file.
    TextFile file;
    std::optional<std::string> message;
    // The loop stops at the first fatal message, so later levels are not read and what came before
    // stays loaded.
    for (UnitLevel level = 0; level < kLevelCount && !message; ++level)
        message = loadLevel(folder, level, log, file);
    giveBackKeptBlocks();
    // finish runs after a failed load as well as after a full one.
    log.finish();
    return message;
}

std::optional<std::string> TemplateDatabase::loadLevel(const std::filesystem::path& folder, UnitLevel level,
                                                       ErrorLog& log, TextFile& file)
{
    // The numbered files of the level; the generic file only when not one of
    // them could be opened.
    bool anyOpened = false;
    for (int number = 0; number < kNationCount; ++number) {
        const std::string fileName = templateFileName(level, number);
        // A numbered file that cannot be opened is skipped without a message.
        if (!file.open(folder / fileName))
            continue;
        anyOpened = true;
        auto message = level == 0 ? loadPlatoonFile(file, fileName, log) : loadOrgFile(file, fileName, level, log);
        if (message)
            return message;
    }
    // The generic file is read only when no numbered file of the level opened, and its absence is
    // not an error either.
    if (anyOpened)
        return std::nullopt;
    const std::string fileName = templateFileName(level, -1);
    if (!file.open(folder / fileName))
        return std::nullopt;
    return level == 0 ? loadPlatoonFile(file, fileName, log) : loadOrgFile(file, fileName, level, log);
}

std::optional<std::string> TemplateDatabase::tooManyTemplates(std::size_t inFile) const
{
    // inFile counts the templates already taken from the file, so with perFile 2 the counts 0 and
    // 1 pass and the third template fails.
    if (inFile >= limits_.perFile)
        return "more than " + std::to_string(limits_.perFile) + " templates in one file";
    if (templates_.size() >= limits_.total)
        return "more than " + std::to_string(limits_.total) + " templates in all files";
    return std::nullopt;
}

std::optional<std::string> TemplateDatabase::loadPlatoonFile(TextFile& file, const std::string& fileName, ErrorLog& log)
{
    int lineCounter = 1;
    const ErrorLog::Place place(log, fileName, lineCounter);
    std::string buffer;
    std::size_t inFile = 0;
    while (!file.atEnd()) {
        if (auto tooMany = tooManyTemplates(inFile++))
            return log.fatal(*tooMany);
        auto platoon = makeTemplate<PlatoonTemplate>();
        if (!readPlatoonRecord(file, *platoon, keyText_, buffer, &arena_))
            return log.fatal("error reading data");
        addTemplate(std::move(platoon));
        // Each platoon record counts as one line, starting from 1.
        ++lineCounter;
    }
    if (file.failed())
        return log.fatal("error reading data");
    return std::nullopt;
}

std::optional<std::string> TemplateDatabase::loadOrgFile(TextFile& file, const std::string& fileName, UnitLevel level,
                                                         ErrorLog& log)
{
    int lineCounter = 0;
    const ErrorLog::Place place(log, fileName, lineCounter);
    OrgRecordScratch scratch;
    std::size_t inFile = 0;
    while (!file.atEnd()) {
        auto org = makeTemplate<OrgTemplate>(level);
        if (auto message = readOrgRecord(file, *org, lineCounter, *this, log, scratch))
            return log.fatal(*message);
        // Records with reference number 0 are dropped before the limit check, so they count toward
        // neither limit; their disposal runs the destructor when org leaves scope.
        if (org->referenceNumber == 0)
            continue;
        if (auto tooMany = tooManyTemplates(inFile++))
            return log.fatal(*tooMany);
        std::uint32_t earlier = 0;
        const UnitTemplate& added = *addTemplate(std::move(org), &earlier);
        // Duplicates are counted across all levels. With a cap of 2, the fourth template of one
        // number has earlier 3, so two duplicate entries are written and the one left over is
        // reported as a count.
        if (earlier > 0) {
            // N templates of one number would otherwise write N(N-1)/2 entries.
            const auto written = std::min<std::uint32_t>(earlier, ErrorLog::kMaxDuplicateEntries);
            for (std::uint32_t i = 0; i < written; ++i)
                log.duplicate(added);
            if (earlier > written)
                log.moreDuplicates(added, std::uint64_t{earlier - written});
        }
    }
    if (file.failed())
        return log.fatal("error reading data");
    return std::nullopt;
}

void TemplateDatabase::clear()
{
    // The templates go before the arena that holds them.
    templates_.clear();
    for (auto& index : firstByLevel_)
        index = LevelIndex();
    countByReference_ = FlatIndex<Count, 4>();
    nations_ = {};
    arena_.clear();
}

const UnitTemplate* TemplateDatabase::add(std::unique_ptr<UnitTemplate> unitTemplate)
{
    // The caller's heap template is marked as outside the arena, so its disposal deletes it.
    return addTemplate(TemplatePtr(unitTemplate.release(), TemplateDisposal{false}));
}

const UnitTemplate* TemplateDatabase::addTemplate(TemplatePtr unitTemplate, std::uint32_t* earlierCount)
{
    const UnitTemplate* t = unitTemplate.get();
    // A template of an invalid level is stored and counted but is never found; tryEmplace leaves
    // an existing entry, so the index keeps the first template of each level and number.
    if (validLevel(t->level))
        firstByLevel_[static_cast<std::size_t>(t->level)].tryEmplace(IndexedTemplate(*t));
    // One probe of the count table counts the template and tells how many
    // came before it, which the duplicate check of loading asks for.
    const auto [count, added] = countByReference_.tryEmplace(Count{t->referenceNumber, 1});
    // Example: the third template of a number finds count 2, reports 2 earlier and raises the
    // count to 3; a first template is inserted with count 1 and reports 0.
    if (earlierCount != nullptr)
        *earlierCount = added ? 0 : count->count;
    if (!added)
        ++count->count;
    nations_[static_cast<std::size_t>(t->nation())] = true;
    templates_.push_back(std::move(unitTemplate));
    return t;
}

const UnitTemplate* TemplateDatabase::find(UnitLevel level, std::uint32_t referenceNumber) const
{
    const IndexedTemplate* first = findIndexed(level, referenceNumber);
    return first ? first->unitTemplate : nullptr;
}

TemplateDatabase::IndexedTemplate::IndexedTemplate(const UnitTemplate& t) : unitTemplate(&t), key(t.referenceNumber)
{
    const std::array<int, 4> dates = {t.startDate.month, t.startDate.year, t.endDate.month, t.endDate.year};
    // Dates are packed only when all four lie in 0..254; one value outside that range leaves
    // dates_[0] at kUnpacked, and the accessors then read the template.
    if (std::all_of(dates.begin(), dates.end(), [](int value) { return value >= 0 && value < kUnpacked; })) {
        for (std::size_t i = 0; i < dates.size(); ++i)
            dates_[i] = static_cast<std::uint8_t>(dates[i]);
    }
}

bool TemplateDatabase::hasNation(NationId nation) const
{
    // Negative numbers and numbers beyond the flag array give false rather than being read.
    return nation >= 0 && nation < static_cast<int>(nations_.size()) && nations_[static_cast<std::size_t>(nation)];
}

} // namespace kestrel
