#include "templates/UnitTemplate.h"

namespace kestrel {

UnitLevel SuborganizationEntry::firstAlternativeLevel() const
{
    return alternatives.empty() ? 0 : alternatives.front().unitTemplate->level;
}

bool SuborganizationEntry::sameAlternatives(const SuborganizationEntry& other) const
{
    if (alternatives.size() != other.alternatives.size())
        return false;
    for (std::size_t i = 0; i < alternatives.size(); ++i) {
        if (alternatives[i].unitTemplate != other.alternatives[i].unitTemplate
            || alternatives[i].probability != other.alternatives[i].probability)
            return false;
    }
    return true;
}

} // namespace kestrel
