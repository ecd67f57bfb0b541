#include "builder/NamePattern.h"

#include "builder/NameCatalog.h"
#include "builder/UnitNumberPool.h"

#include "templates/FieldScanner.h"
#include "templates/UnitTemplate.h"

#include <cstdint>

namespace kestrel {

namespace {

constexpr int kDefaultLowNumber = 1;
constexpr int kDefaultHighNumber = 999;

// The "(lo-hi)" after a number marker and the text that follows it.
struct NumberRange {
    int lo = kDefaultLowNumber;
    int hi = kDefaultHighNumber;
    // False when a range was written but a bound could not be read.
    bool boundsRead = true;
    std::string_view rest;
};

// Reads the text after a "$" or "@". With user choices the bounds are not
// needed, only the rest.
NumberRange readNumberRange(std::string_view afterMarker, bool readBounds)
{
    NumberRange range;
    if (afterMarker.empty() || afterMarker.front() != '(') {
        range.rest = afterMarker;
        return range;
    }
    const auto close = afterMarker.find(')');
    range.rest = close == std::string_view::npos ? std::string_view() : afterMarker.substr(close + 1);
    if (!readBounds)
        return range;

    FieldScanner scanner(afterMarker.substr(1));
    std::int32_t value;
    if (!scanner.readInt(value)) {
        range.boundsRead = false;
        return range;
    }
    range.lo = value;
    const std::string_view afterLo = scanner.rest();
    const auto dash = afterLo.find('-');
    FieldScanner hiScanner(dash == std::string_view::npos ? std::string_view() : afterLo.substr(dash + 1));
    if (!hiScanner.readInt(value)) {
        range.boundsRead = false;
        return range;
    }
    range.hi = value;
    return range;
}

std::string concat(std::string_view a, std::string_view b)
{
    std::string text;
    text.reserve(a.size() + b.size());
    text.append(a);
    text.append(b);
    return text;
}

} // namespace

const char* ordinalSuffix(int n)
{
    const int r = n % 10;
    if (r <= 0 || r >= 4 || n / 10 == 1)
        return "th";
    return r == 1 ? "st" : r == 2 ? "nd" : "rd";
}

std::string romanNumeral(int n)
{
    // Past the numerals' own limit a number would be a run of "M"s as long
    // as a thousandth of it; decimal keeps every name short.
    if (n > kLargestRomanNumeral)
        return std::to_string(n);
    struct Step {
        int value;
        const char* text;
    };
    // Every full thousand, hundred and ten is written with its own letter;
    // the subtractive pairs stand for 900, 400, 90, 40, 9 and 4.
    static constexpr Step kSteps[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"},
    };
    std::string text;
    for (const Step& step : kSteps) {
        while (n >= step.value) {
            text += step.text;
            n -= step.value;
        }
    }
    return text;
}

ExpandedName expandNamePattern(std::string_view pattern, std::string_view parentDesignation,
                               const UnitTemplate& unitTemplate, ChoiceMode mode, NamingContext& context,
                               const std::string& organization)
{
    const auto at = pattern.find_first_of("#$@&");
    if (at == std::string_view::npos)
        return {std::string(pattern), std::string(parentDesignation)};

    const char marker = pattern[at];
    const std::string_view after = pattern.substr(at + 1);
    switch (marker) {
    case '#': return {concat(parentDesignation, after), std::string(parentDesignation)};
    case '&': {
        std::string designation = context.catalog.pickUnitName(unitTemplate.nation(), unitTemplate.level);
        return {concat(designation, after), std::move(designation)};
    }
    default: break;
    }

    // With user choices the range is skipped unread, unless the user leaves
    // the number to the draw.
    BuildFlow flow = BuildFlow::Continue;
    std::string designation;
    if (mode == ChoiceMode::User && context.askDescription) {
        DescriptionAnswer answer = context.askDescription(std::string(readNumberRange(after, false).rest),
                                                          organization);
        flow = answer.flow;
        designation = std::move(answer.text);
    }
    if (flow == BuildFlow::Stop)
        return {{}, {}, flow};
    const bool automatic = mode == ChoiceMode::Automatic || flow == BuildFlow::AutomaticForTheRest;
    const NumberRange range = readNumberRange(after, automatic);
    if (!automatic) {
        if (designation.size() > kMaxDescriptionLength)
            designation.resize(kMaxDescriptionLength);
    } else {
        const int n = context.numbers.drawUniqueNumber(range.lo, range.hi);
        if (marker == '@') {
            designation = romanNumeral(n);
        } else {
            designation = std::to_string(n);
            // "$." writes the bare number, as in "7. Panzer-Division".
            if (!range.boundsRead || range.rest.empty() || range.rest.front() != '.')
                designation += ordinalSuffix(n);
        }
    }
    return {concat(designation, range.rest), std::move(designation), flow};
}

} // namespace kestrel
