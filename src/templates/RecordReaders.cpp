#include "templates/RecordReaders.h"

#include "templates/EntryLine.h"
#include "templates/ErrorLog.h"
#include "templates/FieldScanner.h"
#include "templates/TemplateDatabase.h"
#include "templates/TextFile.h"

#include <algorithm>
#include <span>

namespace kestrel {

namespace {

// ---- organization records --------------------------------------------------

bool sameAlternative(const UnitAlternative& a, const UnitAlternative& b)
{
    return a.unitTemplate == b.unitTemplate && a.probability == b.probability;
}

// The header: date range, type prefix, reference number, morale and name.
// Reading stops silently at the first field that cannot be read.
void parseHeader(std::string_view line, OrgTemplate& org, TemplateArena& names)
{
    FieldScanner s(line);
    MonthYear start = org.startDate;
    MonthYear end = org.endDate;
    if (!s.readInt(start.year))
        return;
    org.startDate.year = start.year;
    if (!s.readMonth(start.month))
        return;
    org.startDate.month = start.month;
    if (!s.readInt(end.year))
        return;
    org.endDate.year = end.year;
    if (!s.readMonth(end.month))
        return;
    org.endDate.month = end.month;

    char prefix;
    if (!s.nextNonBlank(prefix) || isDigitChar(prefix))
        return;
    s.dropZeros();
    if (!s.readUnsigned(org.referenceNumber))
        return;
    if (prefix != levelLetter(org.level))
        return;
    if (!s.readInt(org.morale))
        return;
    s.skip(1);
    org.name = names.keep(s.rest());
}

// A body line. Its alternatives are read first and looked up afterwards, so
// that the lookups of one line wait for memory together; the first problem in
// reading order is still the one reported, since every alternative in front
// of a malformed one is looked up before the malformed one's message is given.
std::optional<std::string> parseEntry(std::string_view line, TemplateDatabase& database, SuborganizationEntry& entry,
                                      OrgRecordScratch& scratch)
{
    std::vector<WrittenAlternative>& written = scratch.written;
    written.clear();
    EntryLineFields fields;
    const char* malformed = readEntryLine(line, fields, written);
    entry.startDate = fields.startDate;
    entry.endDate = fields.endDate;
    entry.promotion = fields.promotion;
    const WrittenAlternative* const read = written.data();
    const std::size_t count = written.size();
    for (std::size_t i = 0; i < count; ++i)
        database.prefetch(read[i].level, read[i].number);
    // The buffers only grow: their first `count` places are this line's.
    if (scratch.alternatives.size() < count) {
        scratch.alternatives.resize(count);
        scratch.outOfRange.resize(count);
    }
    const std::span<UnitAlternative> alternatives(scratch.alternatives.data(), count);
    // Whether each template's dates hold both of the entry's, checked while
    // the slot that holds them is at hand; logged in order by validate.
    std::uint8_t* const outOfRange = scratch.outOfRange.data();
    // The entry's dates in locals, which the writes of the byte flags below
    // cannot be taken to change.
    const MonthYear first = fields.startDate;
    const MonthYear last = fields.endDate;
    for (std::size_t i = 0; i < count; ++i) {
        const TemplateDatabase::IndexedTemplate* t = database.findIndexed(read[i].level, read[i].number);
        if (!t)
            return "Invalid unit reference number: " + std::to_string(read[i].number);
        alternatives[i] = UnitAlternative{t->unitTemplate, read[i].probability};
        const MonthYear start = t->startDate();
        const MonthYear end = t->endDate();
        outOfRange[i] = static_cast<std::uint8_t>(!inDateRange(start, end, first.month, first.year)
                                                  || !inDateRange(start, end, last.month, last.year));
    }
    if (malformed)
        return std::string(malformed);
    // An entry often repeats the alternatives of the one before it (a slot
    // that changes only its dates or its label): the two share them.
    const std::vector<SuborganizationEntry>& entries = scratch.entries;
    const SuborganizationEntry* previous =
        entries.size() >= 2 && &entries.back() == &entry ? &entries[entries.size() - 2] : nullptr;
    if (previous != nullptr
        && std::equal(alternatives.begin(), alternatives.end(), previous->alternatives.begin(),
                      previous->alternatives.end(), sameAlternative))
        entry.alternatives = previous->alternatives;
    else
        entry.alternatives = database.arena().keep(std::span<const UnitAlternative>(alternatives));
    entry.label = database.arena().keepShared(fields.label);
    return std::nullopt;
}

// True when the month after the end date lies before the start date. The
// month after December is January of the next year. Worked in 64 bits, since
// the files may hold a month or year at the largest int.
bool gapBetween(MonthYear end, MonthYear start)
{
    long long month = end.month;
    long long year = end.year;
    if (month == 12) {
        month = 1;
        ++year;
    } else {
        ++month;
    }
    return year != start.year ? year < start.year : month < start.month;
}

// The tolerated problems of a new entry, the last of the organization's
// entries; outOfRange tells for each of its alternatives whether the
// template's dates leave out the entry's.
void validate(const OrgTemplate& org, const std::vector<SuborganizationEntry>& entries,
              const std::vector<std::uint8_t>& outOfRange, ErrorLog& log)
{
    const SuborganizationEntry& entry = entries.back();
    const std::size_t count = entries.size();
    const SuborganizationEntry* previous = count >= 2 ? &entries[count - 2] : nullptr;
    if (previous && previous->promotion) {
        const MonthYear previousEnd = previous->endDate;
        if (gapBetween(previousEnd, entry.startDate))
            log.gap(org, previousEnd, entry.startDate);
    }
    for (std::size_t i = 0; i < entry.alternatives.size(); ++i) {
        if (outOfRange[i])
            log.outOfRange(*entry.alternatives[i].unitTemplate, entry, org);
    }
    if (entry.alternatives.size() >= 2) {
        long long sum = 0;
        for (const UnitAlternative& alternative : entry.alternatives)
            sum += alternative.probability;
        if (sum != 100)
            log.probability(entry, org);
    }
}

// The next line of an ".oob" file with its first bracket comment removed, as
// readDataLine gives it, but as a view: into the file when the line has no
// comment, into the buffer otherwise.
bool nextDataLine(TextFile& file, int& lineCounter, ErrorLog& log, std::string& buffer, std::string_view& line)
{
    std::string_view raw;
    while (file.readLine(raw)) {
        ++lineCounter;
        const std::size_t open = file.findInLine(raw, '[');
        if (open == std::string_view::npos) {
            line = raw;
            return true;
        }
        const std::size_t close = raw.find(']', open + 1);
        if (close != std::string_view::npos) {
            buffer.assign(raw.substr(0, open));
            buffer.append(raw.substr(close + 1));
        } else {
            log.missingBracket(lineCounter, raw);
            buffer.assign(raw.substr(0, open));
        }
        if (!isBlankText(buffer)) {
            line = buffer;
            return true;
        }
    }
    line = {};
    return false;
}

// ---- platoon records ---------------------------------------------------------

// Splits at the first comma: the part before it without trailing blanks, and
// the rest without leading blanks; without a comma both are the whole text.
void splitName(std::string_view text, std::string_view& first, std::string_view& rest)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        first = text;
        rest = text;
        return;
    }
    first = text.substr(0, comma);
    while (!first.empty() && isBlankChar(first.back()))
        first.remove_suffix(1);
    rest = text.substr(comma + 1);
    while (!rest.empty() && isBlankChar(rest.front()))
        rest.remove_prefix(1);
}

bool readValues(FieldScanner& s, PlatoonTemplate& p, int from, int to)
{
    for (int i = from; i <= to; ++i) {
        if (!s.readInt(p.values[static_cast<std::size_t>(i)]))
            return false;
    }
    return true;
}

bool readPlatoonFields(FieldScanner& s, PlatoonTemplate& p)
{
    char c;
    if (!s.nextNonBlank(c))
        return false;
    s.dropZeros();
    if (!s.readUnsigned(p.referenceNumber) || !readValues(s, p, 0, 8))
        return false;
    if (!s.nextNonBlank(p.codeChar) || !readValues(s, p, 9, 15))
        return false;
    s.skipBlanks();
    const std::string_view word = s.rest();
    std::size_t length = 0;
    while (length < word.size() && !isBlankChar(word[length]))
        ++length;
    if (length == 0)
        return false;
    p.codeWord = std::string(word.substr(0, length));
    s.skip(length);
    return readValues(s, p, 16, 21) && s.readInt(p.startDate.year) && s.readInt(p.startDate.month)
           && s.readInt(p.endDate.year) && s.readInt(p.endDate.month) && readValues(s, p, 22, 24);
}

long long keyFor(std::size_t lineLength, std::string_view keyText)
{
    auto key = static_cast<long long>(lineLength);
    for (char c : keyText)
        key += static_cast<unsigned char>(c);
    return key == 95 ? 96 : key;
}

} // namespace

bool readDataLine(TextFile& file, int& lineCounter, ErrorLog& log, std::string& line)
{
    std::string buffer;
    std::string_view view;
    const bool read = nextDataLine(file, lineCounter, log, buffer, view);
    line.assign(view);
    return read;
}

std::optional<std::string> readOrgRecord(TextFile& file, OrgTemplate& org, int& lineCounter, TemplateDatabase& database,
                                         ErrorLog& log)
{
    OrgRecordScratch scratch;
    return readOrgRecord(file, org, lineCounter, database, log, scratch);
}

std::optional<std::string> readOrgRecord(TextFile& file, OrgTemplate& org, int& lineCounter, TemplateDatabase& database,
                                         ErrorLog& log, OrgRecordScratch& scratch)
{
    std::string_view line;
    do {
        if (!nextDataLine(file, lineCounter, log, scratch.line, line))
            return std::nullopt;
    } while (isBlankText(line));
    log.recordStarts();
    parseHeader(line, org, database.arena());

    // Every entry is read in its place at the end of the scratch list. The
    // list grows as entries are read, never by a count of lines ahead: a file
    // of one header and millions of lines that are no entries must fail at
    // the first of them without taking memory for all of them. The complete
    // list goes to the database's arena in one run.
    std::vector<SuborganizationEntry>& entries = scratch.entries;
    entries.clear();
    while (nextDataLine(file, lineCounter, log, scratch.line, line) && !isBlankText(line)) {
        SuborganizationEntry& entry = entries.emplace_back();
        if (auto failure = parseEntry(line, database, entry, scratch)) {
            entries.pop_back();
            org.entries = database.arena().keep(entries);
            return failure;
        }
        validate(org, entries, scratch.outOfRange, log);
    }
    org.entries = database.arena().keep(entries);
    if (!org.entries.empty() && org.entries.back().promotion)
        log.endsInPromotion(org);
    return std::nullopt;
}

bool readPlatoonRecord(TextFile& file, PlatoonTemplate& platoon, std::string_view keyText)
{
    std::string buffer;
    return readPlatoonRecord(file, platoon, keyText, buffer);
}

bool readPlatoonRecord(TextFile& file, PlatoonTemplate& platoon, std::string_view keyText, std::string& buffer,
                       TemplateArena* names)
{
    std::string_view raw;
    if (!file.readLine(raw))
        return false;
    buffer.assign(raw);
    descrambleLine(buffer, keyText);
    parsePlatoonLine(buffer, platoon, names);
    return true;
}

void parsePlatoonLine(std::string_view line, PlatoonTemplate& platoon, TemplateArena* names)
{
    FieldScanner s(line);
    if (!readPlatoonFields(s, platoon))
        return;
    s.skip(1);
    std::string_view name;
    std::string_view rest;
    splitName(s.rest(), name, rest);
    std::string_view altName1;
    std::string_view altName2;
    splitName(rest, altName1, altName2);
    if (names != nullptr)
        platoon.name = names->keep(name);
    else
        platoon.setName(name);
    platoon.altName1.assign(altName1);
    platoon.altName2.assign(altName2);
}

void descrambleLine(std::string& text, std::string_view keyText)
{
    // Each character from 32 to 127 becomes the one character from 32 to 126
    // that is key places before it, counting round the 95 of them: what
    // taking the key away and adding 95 until the result is at least 32
    // gives, as the key is at least the line's length, so never 0 here.
    // Worked on bytes without a branch, so that the compiler handles many
    // characters in one step.
    const auto shift = static_cast<unsigned char>(keyFor(text.size(), keyText) % 95);
    char* const data = text.data();
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        // The place among the 96 characters from 32 to 127; 96 and above
        // (below 32 it wraps round) for the characters that stay.
        const auto place = static_cast<unsigned char>(c - 32);
        const auto back = static_cast<unsigned char>(place < shift ? place + 95 - shift : place - shift);
        // Only 127 with a shift of 0 reaches 95, which is 32 again.
        const auto decoded = static_cast<unsigned char>(back >= 95 ? back - 95 : back);
        data[i] = static_cast<char>(place < 96 ? decoded + 32 : c);
    }
}

void scrambleLine(std::string& text, std::string_view keyText)
{
    const long long shift = keyFor(text.size(), keyText) % 95;
    for (char& ch : text) {
        const int c = static_cast<unsigned char>(ch);
        if (c < 32 || c >= 127)
            continue;
        ch = static_cast<char>(32 + (c - 32 + shift) % 95);
    }
}

} // namespace kestrel
