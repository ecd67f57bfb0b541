#include "CommandRating.h"

#include "CreatedUnit.h"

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
    // Computed without overflow whatever the caller passes.
    const auto digits = static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(chosenRating);
    item.setCommandRating(static_cast<int>(digits));
}

} // namespace kestrel
