// Composing the names of new units from name patterns.
//
// A pattern is plain text in which the first of the markers "#", "$", "@",
// "&" stands for the unit's designation: "#" the parent's, "$" a drawn number
// with its English ordinal suffix, "@" a drawn number in Roman numerals, "&" a
// name from the unit-name list of the unit's nation and echelon. "$" and "@"
// may be followed by a range "(lo-hi)"; the default range is 1 to 999.
// Every part of a name is short or at most a line of the files long, so an
// expansion costs what its name shows.
#pragma once

#include "builder/BuildAnswer.h"
#include "builder/ChoiceMode.h"

#include <functional>
#include <string>
#include <string_view>

namespace kestrel {

class NameCatalog;
class UnitNumberPool;
class UnitTemplate;

// Asks the user for a unit's designation; the subject is the text that will
// follow it in the name, the organization the name of the created
// organization that the unit belongs to (empty for the top item of a build).
// The answer is taken up to kMaxDescriptionLength.
using AskDescription = std::function<DescriptionAnswer(const std::string& subject, const std::string& organization)>;
inline constexpr std::size_t kMaxDescriptionLength = 79;

// The composed name, and the designation that the unit hands to its sub-units.
struct ExpandedName {
    std::string name;
    std::string designation;
    // Stop when the user stopped the build at the description question;
    // AutomaticForTheRest when the user left this and every later decision
    // to the draws, so that the designation is a drawn number.
    BuildFlow flow = BuildFlow::Continue;
};

// What pattern expansion draws names and numbers from.
struct NamingContext {
    NameCatalog& catalog;
    UnitNumberPool& numbers;
    // Used with user choices only; without it every answer is the empty text.
    AskDescription askDescription;
};

// "st", "nd", "rd" or "th" for n; 111 to 113 take "st", "nd", "rd".
const char* ordinalSuffix(int n);
// n in Roman numerals up to kLargestRomanNumeral, in decimal above; the
// empty text for 0 and below.
inline constexpr int kLargestRomanNumeral = 3999;
std::string romanNumeral(int n);

// Expands the pattern for a unit of the given template under a parent whose
// designation is given. Text in front of the marker is dropped. The
// organization's name is shown to the user with a description question.
ExpandedName expandNamePattern(std::string_view pattern, std::string_view parentDesignation,
                               const UnitTemplate& unitTemplate, ChoiceMode mode, NamingContext& context,
                               const std::string& organization = {});

} // namespace kestrel
