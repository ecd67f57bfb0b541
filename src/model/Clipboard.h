// Copies of created items for the clipboard, and where a paste goes. The
// editor puts copyText() on the system clipboard under a type of its own,
// with labelsText() as plain text; `orgtool edit` keeps copyText() for its
// run.
#pragma once

#include "model/DocumentChange.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

class CreatedList;
class CreatedUnit;

// The item with its subtree as an organization file of that one item, with
// the serial numbers it has.
std::string copyText(const CreatedUnit& item);
// The labels of the item's subtree in pre-order, one a line, indented by
// four spaces a level, for pasting into text.
std::string labelsText(const CreatedUnit& item);
// The top-level items of an organization file's text; none when the text is
// no complete organization file.
std::vector<std::unique_ptr<CreatedUnit>> readCopy(std::string_view text);

// Where pasted items go with the selection (null: none): right after the
// selection where its organization may hold them all (canHold), otherwise
// at the end of the selection when it is an organization that may,
// otherwise at the top level after the selection's top-level item, or at the
// end of the top level without a selection.
TreePlace pastePlace(const CreatedList& document, CreatedUnit* selection,
                     const std::vector<std::unique_ptr<CreatedUnit>>& items);

// A paste of the copy's text by the rule above; refused (NothingToPaste)
// when the text holds no item.
PlannedChange planPaste(const CreatedList& document, CreatedUnit* selection, std::string_view text,
                        std::string name = "Paste");
// A paste at the end of the organization's children; refused
// (CannotPasteInto) when it is no organization that may hold every item.
PlannedChange planPasteInto(CreatedUnit& organization, std::string_view text);
// Copy and paste after the item.
PlannedChange planDuplicate(const CreatedList& document, CreatedUnit& item);

} // namespace kestrel
