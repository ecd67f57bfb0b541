// The unit numbers handed out by "$" and "@" markers, unique across a run.
#pragma once

#include "builder/RandomSource.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kestrel {

// One pool serves every nation, echelon, range, build and document of a run;
// it only ever grows. Its owner (the main window, an orgtool run) keeps it.
class UnitNumberPool {
public:
    explicit UnitNumberPool(Seeding seeding = Seeding::fromClock()) : source_(seeding) {}
    UnitNumberPool(const UnitNumberPool&) = delete;
    UnitNumberPool& operator=(const UnitNumberPool&) = delete;

    // Draws a number of lo..hi (lo at least 1, hi at least lo) and takes the
    // next free one from there, wrapping at hi. When all are taken, the drawn
    // number is returned again and the pool stays as it was.
    int drawUniqueNumber(int lo, int hi);

    bool isUsed(int number) const { return nextFree_.count(number) != 0; }
    std::size_t usedCount() const { return nextFree_.size(); }
    // The numbers handed out so far, in ascending order.
    std::vector<int> usedNumbers() const;

    bool sourceCreated() const { return source_.created(); }

private:
    // The smallest free number at or above the given one.
    std::int64_t findFree(std::int64_t number);

    LazyRandomSource source_;
    // A used number maps to a number at or below the next free one above it;
    // lookups shorten the chains they walk, so that a full range is not
    // searched number by number on every draw.
    std::unordered_map<std::int64_t, std::int64_t> nextFree_;
};

} // namespace kestrel
