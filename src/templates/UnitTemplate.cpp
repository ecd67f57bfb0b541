/*
 * Provides the comparisons of suborganization entries and builds hand-made organizations by
 * copying their entries into a TemplateArena run, one entry more per call.
 */
#include "templates/UnitTemplate.h"

#include "templates/TemplateArena.h"

#include <vector>

namespace kestrel {

UnitLevel SuborganizationEntry::firstAlternativeLevel() const
{
    // An empty entry yields 0.
    return alternatives.empty() ? 0 : alternatives.front().unitTemplate->level;
}

bool SuborganizationEntry::sameAlternatives(const SuborganizationEntry& other) const
{
    if (alternatives.size() != other.alternatives.size())
        return false;
    for (std::size_t i = 0; i < alternatives.size(); ++i) {
        // Templates are compared by pointer, not by content.
        if (alternatives[i].unitTemplate != other.alternatives[i].unitTemplate
            || alternatives[i].probability != other.alternatives[i].probability)
            return false;
    }
    return true;
}

SuborganizationEntry& appendEntry(OrgTemplate& org, TemplateArena& arena, std::string_view label,
                                  std::span<const UnitAlternative> alternatives)
{
    // The entries cannot grow in place, so the old run is copied and extended.
    std::vector<SuborganizationEntry> entries(org.entries.begin(), org.entries.end());
    SuborganizationEntry& entry = entries.emplace_back();
    entry.label = arena.keep(label);
    entry.alternatives = arena.keep(alternatives);
    org.entries = arena.keep(entries);
    // Refers to the arena's copy; the local vector dies on return, and references from earlier
    // calls point into the earlier run.
    return org.entries.back();
}

} // namespace kestrel
