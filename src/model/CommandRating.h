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

// Gives every leader of the item's subtree the chosen rating, in the group of
// the item's own reference number (also when the item is an organization
// whose leaders lie below it).
void changeCommandRating(CreatedUnit& item, int chosenRating);

} // namespace kestrel
