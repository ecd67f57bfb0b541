/*
 * Builds an alternative's label from its probability and its template's name.
 */
#include "builder/AlternativeLabel.h"

#include "templates/UnitTemplate.h"

namespace kestrel {

std::string alternativeLabel(int probability, const UnitTemplate& unitTemplate)
{
    // Only exactly 100 drops the prefix; 0 still reads "(0%) " before the name.
    if (probability == 100)
        return unitTemplate.name;
    return "(" + std::to_string(probability) + "%) " + unitTemplate.name;
}

} // namespace kestrel
