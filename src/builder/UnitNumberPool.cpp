#include "builder/UnitNumberPool.h"

#include <algorithm>

namespace kestrel {

std::int64_t UnitNumberPool::findFree(std::int64_t number)
{
    // Most draws from a wide range meet a free number at once: one lookup.
    auto it = nextFree_.find(number);
    if (it == nextFree_.end())
        return number;
    std::int64_t free = it->second;
    for (it = nextFree_.find(free); it != nextFree_.end(); it = nextFree_.find(free))
        free = it->second;
    // Point every number of the walked chain straight at the free one.
    for (it = nextFree_.find(number); it != nextFree_.end() && it->second != free; it = nextFree_.find(number)) {
        number = it->second;
        it->second = free;
    }
    return free;
}

int UnitNumberPool::drawUniqueNumber(int lo, int hi)
{
    lo = std::max(lo, 1);
    hi = std::max(hi, lo);
    const std::int64_t span = static_cast<std::int64_t>(hi) - lo + 1;
    const std::int64_t offset = std::min(static_cast<std::int64_t>(source_.get().next() * static_cast<double>(span)),
                                         span - 1);
    const std::int64_t first = lo + offset;

    // The first free number walking up from the drawn one, wrapping from hi to lo.
    std::int64_t candidate = findFree(first);
    if (candidate > hi) {
        candidate = findFree(lo);
        if (candidate >= first)
            return static_cast<int>(first);
    }
    nextFree_.emplace(candidate, candidate + 1);
    return static_cast<int>(candidate);
}

std::vector<int> UnitNumberPool::usedNumbers() const
{
    std::vector<int> numbers;
    numbers.reserve(nextFree_.size());
    for (const auto& entry : nextFree_)
        numbers.push_back(static_cast<int>(entry.first));
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace kestrel
