/*
 * Checks proposed edits against the document's rules and turns each refusal into the message the
 * user sees. Each check returns EditRefusal::None when the edit may go ahead, and refusalText
 * gives an empty view for None.
 */
#include "model/EditRules.h"

#include "model/CreatedUnit.h"

#include <string>

namespace kestrel {

std::string_view refusalText(EditRefusal refusal)
{
    switch (refusal) {
    case EditRefusal::None: break;
    case EditRefusal::CannotRaise: return "Selected unit or organization cannot be raised";
    case EditRefusal::CannotLower: return "Selected unit or organization cannot be lowered";
    case EditRefusal::NoLeaders: return "Selected unit or organization has no leaders";
    case EditRefusal::BlankName: return "Selected unit or organization cannot have a blank name";
    case EditRefusal::CannotMoveThere: return "Unit or organization cannot be moved there";
    case EditRefusal::NothingToPaste: return "There is no unit or organization to paste";
    case EditRefusal::CannotPasteInto: return "Selected organization cannot take the pasted unit or organization";
    case EditRefusal::MoraleOutOfRange: return "Morale must be from 1 to 10";
    case EditRefusal::RatingOutOfRange: return "Command rating must be from 1 to 5";
    }
    return {};
}

EditRefusal checkRename(std::string_view text)
{
    // The name is judged in the form nameAsSaved gives it, so a text that is only spaces, tabs or
    // carriage returns once saved counts as blank; an empty result is blank too, since
    // find_first_not_of then finds nothing.
    const std::string saved = nameAsSaved(text);
    const bool blank = saved.find_first_not_of(" \t\r") == std::string::npos;
    return blank ? EditRefusal::BlankName : EditRefusal::None;
}

} // namespace kestrel

namespace kestrel {

EditRefusal checkMorale(int morale)
{
    // Both bounds are inclusive, so kLowestMorale and kHighestMorale themselves pass.
    return morale < kLowestMorale || morale > kHighestMorale ? EditRefusal::MoraleOutOfRange : EditRefusal::None;
}

EditRefusal checkCommandRating(int rating)
{
    return rating < kLowestCommandRating || rating > kHighestCommandRating ? EditRefusal::RatingOutOfRange
                                                                           : EditRefusal::None;
}

} // namespace kestrel
