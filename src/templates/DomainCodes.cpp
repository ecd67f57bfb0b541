/*
 * Maps numeric codes to fixed tables: level to letter, folder label and file stem; nation to name
 * and side; month to name. It also parses filter dates and decimal numbers. Every lookup checks
 * its range. An out-of-range code gives a fallback: 'X', an empty string, "Unknown", side 1 or
 * month 1.
 */
#include "templates/DomainCodes.h"

#include <array>
#include <charconv>
#include <system_error>

namespace kestrel {

namespace {

struct LevelInfo {
    char letter;
    const char* folder;
    const char* stem;
};

// Indexed by level, so the order of the entries is the level numbering.
constexpr std::array<LevelInfo, kLevelCount> kLevels{{
    {'P', "Platoons", "platoon"},
    {'C', "Companies", "company"},
    {'B', "Battalions", "battalion"},
    {'R', "Regiments", "regiment"},
    {'G', "Brigades", "brigade"},
    {'D', "Divisions", "division"},
    {'K', "Corps", "corps"},
    {'A', "Armies", "army"},
}};

struct NationInfo {
    const char* name;
    int side;
};

// Indexed by nation code, so the order of entries fixes each nation's code.
constexpr std::array<NationInfo, kNationCount> kNations{{
    {"Russia", 0},
    {"Germany", 1},
    {"Italy", 1},
    {"Romania", 1},
    {"Hungary", 1},
    {"Finland", 1},
    {"Slovakia", 1},
    {"Poland", 0},
    {"France", 0},
    {"Great Britain", 0},
    {"United States", 0},
    {"Netherlands", 0},
    {"Belgium", 0},
    {"Yugoslavia", 0},
    {"Norway", 0},
    {"Greece", 0},
    {"Vichy France", 1},
    {"Allied Romania", 0},
    {"Allied Italy", 0},
    {"Free France", 0},
    {"Nationalist China", 0},
    {"Japan", 1},
    {"Israel", 0},
    {"Egypt", 1},
    {"Iraq", 1},
    {"Jordan", 1},
    {"Syria", 1},
    {"Lebanon", 1},
    {"Arab Liberation Army", 1},
}};

constexpr std::array<const char*, 12> kMonths{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December",
};

constexpr std::array<const char*, kFilterYearCount> kFilterYearTexts{"1948", "1949", "1956", "1967", "1973"};

bool validLevel(int level)
{
    return level >= 0 && level < kLevelCount;
}
bool validNation(int nation)
{
    return nation >= 0 && nation < kNationCount;
}

} // namespace

const char* filterYearText(int position)
{
    return position >= 0 && position < kFilterYearCount ? kFilterYearTexts[position] : "";
}

char levelLetter(int level)
{
    return validLevel(level) ? kLevels[level].letter : 'X';
}

const char* folderLabel(int level)
{
    return validLevel(level) ? kLevels[level].folder : "";
}

const char* fileStem(int level)
{
    return validLevel(level) ? kLevels[level].stem : "";
}

std::string nationName(int nation)
{
    return validNation(nation) ? kNations[nation].name : "Unknown";
}

int sideOf(int nation)
{
    // A nation outside the table is given side 1.
    return validNation(nation) ? kNations[nation].side : 1;
}

int monthNumber(std::string_view text)
{
    for (std::size_t i = 0; i < kMonths.size(); ++i) {
        if (text == kMonths[i])
            return static_cast<int>(i) + 1;
    }
    // Only an exact, case-sensitive month name matches. Anything else counts as January.
    return 1;
}

const char* monthName(int month)
{
    return month >= 1 && month <= 12 ? kMonths[month - 1] : "";
}

NationId nationOf(UnitLevel level, std::uint32_t referenceNumber)
{
    // Two digits of the reference number give the nation. For 1234567, level 0 gives 1234567 /
    // 1000 % 100 = 34, and any other level gives 1234567 / 100000 % 100 = 12.
    const std::uint32_t divisor = level == 0 ? 1000u : 100000u;
    return static_cast<NationId>((referenceNumber / divisor) % 100u);
}

int kindDigitOf(std::uint32_t referenceNumber)
{
    // The hundreds digit: 1234567 gives 12345 % 10 = 5.
    return static_cast<int>((referenceNumber / 100u) % 10u);
}

std::optional<MonthYear> parseFilterDate(std::string_view text)
{
    const auto slash = text.find('/');
    // The month may take at most two characters before the slash, and the year exactly two after
    // it. "3/56" and "03/56" pass, but "03/1956" and "/56" do not.
    if (slash == std::string_view::npos || slash > 2 || text.size() - slash - 1 != 2)
        return std::nullopt;
    const auto month = parseDecimal(text.substr(0, slash));
    const auto year = parseDecimal(text.substr(slash + 1));
    // The year is kept as its two digits, with no century added: "3/56" gives month 3, year 56.
    if (!month || !year || *month < 1 || *month > 12)
        return std::nullopt;
    return MonthYear{static_cast<int>(*month), static_cast<int>(*year)};
}

std::optional<std::uint32_t> parseDecimal(std::string_view text)
{
    // Requiring a leading digit rejects empty text and any sign.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters and values too large for 32 bits are both refused.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace kestrel
