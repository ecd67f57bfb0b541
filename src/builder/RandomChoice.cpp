/*
 * Turns numbers drawn from a RandomSource into decisions: a percent draw, an alternative chosen by
 * consecutive probability ranges, and a list entry picked uniformly or by reservoir sampling.
 */
#include "builder/RandomChoice.h"

#include <algorithm>

namespace kestrel {

int percentDraw(RandomSource& source)
{
    return static_cast<int>(source.next() * 100.0);
}

const UnitAlternative* chooseAlternative(std::span<const UnitAlternative> alternatives, int draw)
{
    // Summed in 64 bits: template files may hold probabilities near the limits.
    long long running = 0;
    for (const UnitAlternative& alternative : alternatives) {
        running += alternative.probability;
        // With probabilities 30 and 50, draws 0 to 29 pick the first, 30 to 79 the second, and 80
        // to 99 none.
        if (draw < running)
            return &alternative;
    }
    return nullptr;
}

const std::string* pickUniform(const std::vector<std::string>& entries, RandomSource& source)
{
    if (entries.empty())
        return nullptr;
    const auto index = static_cast<std::size_t>(source.next() * static_cast<double>(entries.size()));
    // The clamp keeps the index inside the list even if the product rounds up to the size.
    return &entries[std::min(index, entries.size() - 1)];
}

std::string pickReservoir(const std::vector<std::string>& entries, RandomSource& source)
{
    const std::string* chosen = nullptr;
    double k = 1.0;
    for (const std::string& entry : entries) {
        // The k-th entry replaces the choice with chance 1/k, so the first is always taken and
        // each ends equally likely.
        if (source.next() < 1.0 / k)
            chosen = &entry;
        k += 1.0;
    }
    return chosen ? *chosen : std::string();
}

} // namespace kestrel
