// Echelons, nations, sides, months and the digit rules of reference numbers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

// 0 platoon, 1 company, 2 battalion, 3 regiment, 4 brigade, 5 division,
// 6 corps, 7 army.
using UnitLevel = int;
// 0 "Russia" to 28 "Arab Liberation Army".
using NationId = int;

inline constexpr int kLevelCount = 8;
inline constexpr int kNationCount = 29;

// A month and a two-digit year (48 stands for 1948). Dates compare year first.
struct MonthYear {
    int month = 6;
    int year = 48;

    friend bool operator==(const MonthYear&, const MonthYear&) = default;
    friend bool operator<(const MonthYear& a, const MonthYear& b)
    {
        return a.year != b.year ? a.year < b.year : a.month < b.month;
    }
};

// A date as the command lines write it, "6/48": a month of 1 to 12 in one or
// two digits, a slash, and a year of exactly two digits; nothing else.
std::optional<MonthYear> parseFilterDate(std::string_view text);

// Decimal digits only, the whole text, within 0 to 4294967295: no sign, no
// blanks, not empty.
std::optional<std::uint32_t> parseDecimal(std::string_view text);

// Every template and suborganization entry exists from June 1948 to
// December 1973 unless its record says otherwise.
inline constexpr MonthYear kDefaultStartDate{6, 48};
inline constexpr MonthYear kDefaultEndDate{12, 73};
inline constexpr MonthYear kDefaultFilterDate{6, 48};

// The five years offered by the date filter, in the order of the selector.
inline constexpr int kFilterYearCount = 5;
inline constexpr int kFilterYears[kFilterYearCount] = {48, 49, 56, 67, 73};
// "1948", "1949", ... for the selector entries.
const char* filterYearText(int position);

// The type prefix of a level: "P", "C", "B", "R", "G", "D", "K", "A"; 'X' outside 0..7.
char levelLetter(int level);
// 'A' 7, 'B' 2, 'C' 1, 'D' 5, 'G' 4, 'K' 6, 'R' 3; everything else 0.
// In line and by table: loading asks it for every alternative of every
// entry, where a chain of comparisons would guess wrong half of the time.
inline UnitLevel levelOfLetter(char letter)
{
    // From 'A' to 'R':                                       A  B  C  D  E  F  G  H  I  J  K  L  M  N  O  P  Q  R
    static constexpr std::array<signed char, 18> kByLetter = {7, 2, 1, 5, 0, 0, 4, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 3};
    const std::size_t index = static_cast<unsigned char>(letter) - std::size_t{'A'};
    return index < kByLetter.size() ? kByLetter[index] : 0;
}
// "Platoons" .. "Armies"; empty outside 0..7.
const char* folderLabel(int level);
// "platoon" .. "army"; the first word of template and name-list file names.
const char* fileStem(int level);

// The nation's name; "Unknown" outside 0..28.
std::string nationName(int nation);
// The side the nation fights on; 1 outside 0..28.
int sideOf(int nation);

// The number of the month whose name equals the text exactly; 1 when none does.
int monthNumber(std::string_view text);
// "January" .. "December" for 1..12.
const char* monthName(int month);

// The nation digits of a reference number: for platoons (ref / 1000) mod 100,
// for organizations (ref / 100000) mod 100.
NationId nationOf(UnitLevel level, std::uint32_t referenceNumber);
// The kind digit of a platoon's reference number: (ref / 100) mod 10.
int kindDigitOf(std::uint32_t referenceNumber);
// Kind digits with a meaning of their own.
inline constexpr int kLeaderKind = 4;
inline constexpr int kNameOnlyKind = 3;
inline constexpr int kHiddenKind = 5;

// True when (month, year) lies within start..end, both ends included.
inline bool inDateRange(MonthYear start, MonthYear end, int month, int year)
{
    if (start.year < year && year < end.year)
        return true;
    if (year == start.year && year < end.year)
        return month >= start.month;
    if (start.year < year && year == end.year)
        return month <= end.month;
    if (year == start.year && year == end.year)
        return start.month <= month && month <= end.month;
    return false;
}

} // namespace kestrel
