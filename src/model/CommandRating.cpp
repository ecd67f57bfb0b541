#include "CommandRating.h"

#include "CreatedUnit.h"

#include <algorithm>

namespace kestrel {

CommandRatingGroup commandRatingGroup(std::uint32_t referenceNumber)
{
    CommandRatingGroup group;
    group.lastDigits = static_cast<int>(referenceNumber % 100);
    group.rating = group.lastDigits == 0 ? 0 : (group.lastDigits - 1) % 5 + 1;
    group.base = group.lastDigits - group.rating;
    return group;
}

void changeCommandRating(CreatedUnit& item, int chosenRating)
{
    const int base = commandRatingGroup(item.referenceNumber).base;
    // Computed without overflow whatever the caller passes. The last group,
    // 96 to 99, has no fifth number: 100 would carry into the hundreds digit
    // and turn a leader into another kind of platoon, so it stops at 99.
    const auto digits = static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(chosenRating);
    item.setCommandRating(static_cast<int>(std::min<std::uint32_t>(digits, 99)));
}

} // namespace kestrel
