// The editing operations on created items, what they may refuse, and the one
// text that the editor and orgtool show for each refusal.
#pragma once

#include <string_view>

namespace kestrel {

enum class EditOp {
    MoveUp,
    MoveDown,
    MoveToTop,
    MoveToBottom,
    Delete,
    Raise,
    Lower,
    Rename,
    Morale,
    CommandRating,
};

enum class EditRefusal {
    None,
    // A top-level item has no organization above it to join.
    CannotRaise,
    // The item before it is no organization of a higher level on its side.
    CannotLower,
    // Change Command Rating on a subtree without a leader.
    NoLeaders,
    // A rename to a name that would be saved empty or all blank.
    BlankName,
    // A drop where the item may not stand: inside its own subtree, or in an
    // organization that may not hold it (see canHold).
    CannotMoveThere,
    // A paste without a unit or organization to paste.
    NothingToPaste,
    // A paste into an organization that may not hold what is pasted.
    CannotPasteInto,
    // Change Morale to a value outside kLowestMorale..kHighestMorale.
    MoraleOutOfRange,
    // Change Command Rating to a value outside 1..kHighestCommandRating.
    RatingOutOfRange,
};

// The values that Change Morale and Change Command Rating accept.
inline constexpr int kLowestMorale = 1;
inline constexpr int kHighestMorale = 10;
inline constexpr int kLowestCommandRating = 1;
inline constexpr int kHighestCommandRating = 5;

// The message for the refusal; empty for None.
std::string_view refusalText(EditRefusal refusal);

// Whether an item may be renamed to the text: refused when the name that
// would be saved (without parenthesized groups) is empty or only blanks.
EditRefusal checkRename(std::string_view text);

// Whether a morale or a command rating may be given.
EditRefusal checkMorale(int morale);
EditRefusal checkCommandRating(int rating);

} // namespace kestrel
