#include "RecordReaders.h"

#include "ErrorLog.h"
#include "FieldScanner.h"
#include "TemplateDatabase.h"
#include "TextFile.h"

namespace kestrel {

namespace {

// ---- organization records --------------------------------------------------

// A date field written with at most one leading zero ("06" or "6").
bool readMonthField(FieldScanner& s, int& month)
{
    s.dropOneZero();
    return s.readInt(month);
}

bool readDateRange(FieldScanner& s, MonthYear& start, MonthYear& end)
{
    return s.readInt(start.year) && readMonthField(s, start.month) && s.readInt(end.year)
        && readMonthField(s, end.month);
}

// The header: date range, type prefix, reference number, morale and name.
// Reading stops silently at the first field that cannot be read.
void parseHeader(std::string_view line, OrgTemplate& org)
{
    FieldScanner s(line);
    MonthYear start = org.startDate;
    MonthYear end = org.endDate;
    if (!s.readInt(start.year))
        return;
    org.startDate.year = start.year;
    if (!readMonthField(s, start.month))
        return;
    org.startDate.month = start.month;
    if (!s.readInt(end.year))
        return;
    org.endDate.year = end.year;
    if (!readMonthField(s, end.month))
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
    org.name = std::string(s.rest());
}

// One alternative of a body line, its optional probability included.
std::optional<std::string> parseAlternative(FieldScanner& s, const TemplateDatabase& database,
                                            UnitAlternative& alternative)
{
    s.skipBlanks();
    if (s.peek() == '(') {
        s.skip(1);
        s.dropZeros();
        if (!s.readInt(alternative.probability))
            return "Invalid unit probability value";
        char close;
        if (!s.nextNonBlank(close) || close != ')')
            return "Missing right parenthesis in unit probability";
    }
    char prefix;
    if (!s.nextNonBlank(prefix) || isDigitChar(prefix))
        return "Missing unit type prefix";
    s.dropZeros();
    std::uint32_t number = 0;
    if (!s.readUnsigned(number))
        return "Missing unit reference number";
    alternative.unitTemplate = database.find(levelOfLetter(prefix), number);
    if (!alternative.unitTemplate)
        return "Invalid unit reference number: " + std::to_string(number);
    return std::nullopt;
}

std::optional<std::string> parseEntry(std::string_view line, const TemplateDatabase& database,
                                      SuborganizationEntry& entry)
{
    FieldScanner s(line);
    if (!readDateRange(s, entry.startDate, entry.endDate))
        return "Invalid unit date range";
    s.skipBlanks();
    if (s.peek() == '+') {
        entry.promotion = true;
        s.skip(1);
    }
    for (;;) {
        UnitAlternative alternative;
        if (auto message = parseAlternative(s, database, alternative))
            return message;
        entry.alternatives.push_back(alternative);
        s.skipBlanks();
        if (s.peek() != '(')
            break;
    }
    entry.label = std::string(s.rest());
    return std::nullopt;
}

// Whether the month after the end of one entry lies before the start of the
// next, years compared first. Worked out in 64 bits: a year or month read
// from a file may stand at the top of the range.
bool gapBetween(MonthYear previousEnd, MonthYear nextStart)
{
    long long year = previousEnd.year;
    long long month = previousEnd.month + 1LL;
    if (previousEnd.month == 12) {
        year += 1;
        month = 1;
    }
    return year != nextStart.year ? year < nextStart.year : month < nextStart.month;
}

// The tolerated problems of a new entry, then the entry joins the organization.
void validateAndAppend(OrgTemplate& org, SuborganizationEntry entry, ErrorLog& log)
{
    if (!org.entries.empty() && org.entries.back().promotion) {
        const MonthYear previousEnd = org.entries.back().endDate;
        if (gapBetween(previousEnd, entry.startDate))
            log.gap(org, previousEnd, entry.startDate);
    }
    for (const UnitAlternative& alternative : entry.alternatives) {
        const UnitTemplate& t = *alternative.unitTemplate;
        if (!t.inDateRange(entry.startDate) || !t.inDateRange(entry.endDate))
            log.outOfRange(t, entry, org);
    }
    if (entry.alternatives.size() >= 2) {
        long long sum = 0;
        for (const UnitAlternative& alternative : entry.alternatives)
            sum += alternative.probability;
        if (sum != 100)
            log.probability(entry, org);
    }
    org.entries.push_back(std::move(entry));
}

// ---- platoon records ---------------------------------------------------------

// Splits at the first comma: the part before it without trailing blanks, and
// the rest without leading blanks; without a comma both are the whole text.
void splitName(std::string_view text, std::string& first, std::string& rest)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        first = std::string(text);
        rest = std::string(text);
        return;
    }
    std::string_view head = text.substr(0, comma);
    while (!head.empty() && isBlankChar(head.back()))
        head.remove_suffix(1);
    std::string_view tail = text.substr(comma + 1);
    while (!tail.empty() && isBlankChar(tail.front()))
        tail.remove_prefix(1);
    first = std::string(head);
    rest = std::string(tail);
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
    long long key = static_cast<long long>(lineLength);
    for (char c : keyText)
        key += static_cast<unsigned char>(c);
    return key == 95 ? 96 : key;
}

} // namespace

bool readDataLine(TextFile& file, int& lineCounter, ErrorLog& log, std::string& line)
{
    std::string_view raw;
    while (file.readLine(raw)) {
        ++lineCounter;
        const std::size_t open = raw.find('[');
        if (open == std::string_view::npos) {
            line.assign(raw);
            return true;
        }
        const std::size_t close = raw.find(']', open + 1);
        if (close != std::string_view::npos) {
            line.assign(raw.substr(0, open));
            line.append(raw.substr(close + 1));
        } else {
            log.missingBracket(lineCounter, raw);
            line.assign(raw.substr(0, open));
        }
        if (!isBlankText(line))
            return true;
    }
    line.clear();
    return false;
}

std::optional<std::string> readOrgRecord(TextFile& file, OrgTemplate& org, int& lineCounter,
                                         const TemplateDatabase& database, ErrorLog& log)
{
    std::string line;
    do {
        if (!readDataLine(file, lineCounter, log, line))
            return std::nullopt;
    } while (isBlankText(line));
    parseHeader(line, org);

    while (readDataLine(file, lineCounter, log, line) && !isBlankText(line)) {
        SuborganizationEntry entry;
        if (auto message = parseEntry(line, database, entry))
            return message;
        validateAndAppend(org, std::move(entry), log);
    }
    if (!org.entries.empty() && org.entries.back().promotion)
        log.endsInPromotion(org);
    return std::nullopt;
}

bool readPlatoonRecord(TextFile& file, PlatoonTemplate& platoon, std::string_view keyText)
{
    std::string_view raw;
    if (!file.readLine(raw))
        return false;
    std::string line(raw);
    descrambleLine(line, keyText);
    parsePlatoonLine(line, platoon);
    return true;
}

void parsePlatoonLine(std::string_view line, PlatoonTemplate& platoon)
{
    FieldScanner s(line);
    if (!readPlatoonFields(s, platoon))
        return;
    s.skip(1);
    std::string rest;
    splitName(s.rest(), platoon.name, rest);
    splitName(rest, platoon.altName1, platoon.altName2);
}

void descrambleLine(std::string& text, std::string_view keyText)
{
    const long long key = keyFor(text.size(), keyText);
    for (char& ch : text) {
        const int c = static_cast<unsigned char>(ch);
        if (c < 32 || c >= 128)
            continue;
        long long v = c - key;
        if (v < 32)
            v += (32 - v + 94) / 95 * 95; // as often as adding 95 keeps it below 32, and once more
        ch = static_cast<char>(v);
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
