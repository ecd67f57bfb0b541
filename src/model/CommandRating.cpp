/*
 * Works out command ratings held in a reference number's last two digits, sets a new rating within
 * the same group of five, and finds the rating of a subtree's first leader.
 */
#include "model/CommandRating.h"

#include "model/CreatedUnit.h"
#include "model/TreeWalk.h"

#include <algorithm>

namespace kestrel {

CommandRatingGroup commandRatingGroup(std::uint32_t referenceNumber)
{
    CommandRatingGroup group;
    group.lastDigits = static_cast<int>(referenceNumber % 100);
    // Digits 1 to 5 rate 1 to 5, and 6 rates 1 again. For 47: (46 % 5) + 1 = 2, so the base is 45.
    group.rating = group.lastDigits == 0 ? 0 : (group.lastDigits - 1) % 5 + 1;
    group.base = group.lastDigits - group.rating;
    return group;
}

std::uint32_t withCommandRating(std::uint32_t referenceNumber, int rating)
{
    const int base = commandRatingGroup(referenceNumber).base;
    // Computed without overflow whatever the caller passes.
    const auto digits = static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(rating);
    // For 1297 with rating 5: the base is 95 and the digits come to 100, capped at 99, giving
    // 1299.
    return referenceNumber / 100 * 100 + std::min<std::uint32_t>(digits, 99);
}

int firstLeaderRating(const CreatedUnit& item)
{
    int rating = 0;
    walkPreOrder(item, [&rating](const CreatedUnit& unit) {
        // Only platoon-level units are leaders; an organization's own number
        // never counts, as in hasLeaders().
        if (unit.isOrg())
            return WalkStep::Descend;
        if (!unit.isLeader())
            return WalkStep::Skip;
        // The walk stops at the first leader, so later leaders do not change the result.
        rating = commandRatingGroup(unit.referenceNumber).rating;
        return WalkStep::Stop;
    });
    return rating;
}

} // namespace kestrel
