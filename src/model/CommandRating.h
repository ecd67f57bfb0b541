// The arithmetic of changing the command rating of leaders.
#pragma once

#include <cstdint>

namespace kestrel {

class CreatedUnit;

// A leader's command rating lives in the last two digits of its reference
// number, read in groups of five: 1..5, 6..10, ... Each group stands for
// another template of the same leader.
struct CommandRatingGroup {
    // The last two digits of the reference number, 0..99.
    int lastDigits = 0;
    // The rating within the group, 1..5; 0 when the last two digits are 00.
    int rating = 0;
    // The last two digits just before the group: 0, 5, 10, ...
    int base = 0;
};

// The group and rating that a reference number's last two digits hold.
CommandRatingGroup commandRatingGroup(std::uint32_t referenceNumber);

// The reference number with the rating in its own group of five: the last two
// digits become the group's base plus the rating, never above 99 (the last
// group, 96 to 99, has no fifth number, and 100 would carry into the hundreds
// digit and make the leader another kind of platoon).
std::uint32_t withCommandRating(std::uint32_t referenceNumber, int rating);

// The rating that Change Command Rating offers first for the item: the rating
// of the first leader of its subtree in pre-order, the item itself when it is
// a leader; 0 when the subtree has no leader.
int firstLeaderRating(const CreatedUnit& item);

} // namespace kestrel
