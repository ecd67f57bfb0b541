#include "ChoiceQuestion.h"

#include "templates/UnitTemplate.h"

namespace kestrel {

std::string alternativeLabel(int probability, const UnitTemplate& unitTemplate)
{
    if (probability == 100)
        return unitTemplate.name;
    return "(" + std::to_string(probability) + "%) " + unitTemplate.name;
}

std::optional<std::size_t> preselectedAlternative(const SuborganizationEntry& entry)
{
    long long sum = 0;
    for (const UnitAlternative& alternative : entry.alternatives)
        sum += alternative.probability;
    if (entry.alternatives.empty() || sum < 100)
        return std::nullopt;
    return 0;
}

} // namespace kestrel
