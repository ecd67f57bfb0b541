/*
 * Builds the label shown for each alternative of a choice question, and picks which alternative is
 * preselected from the alternatives' probabilities.
 */
#include "builder/ChoiceQuestion.h"

#include "templates/UnitTemplate.h"

namespace kestrel {

std::string alternativeLabel(int probability, const UnitTemplate& unitTemplate)
{
    if (probability == 100)
        return std::string(unitTemplate.name);
    std::string label = "(";
    label += std::to_string(probability);
    label += "%) ";
    label += unitTemplate.name;
    return label;
}

std::optional<std::size_t> preselectedAlternative(const SuborganizationEntry& entry)
{
    // The probabilities are summed in long long rather than int; for example 60 and 40 give 100,
    // so the first alternative is preselected.
    long long sum = 0;
    for (const UnitAlternative& alternative : entry.alternatives)
        sum += alternative.probability;
    if (entry.alternatives.empty() || sum < 100)
        return std::nullopt;
    return 0;
}

} // namespace kestrel
