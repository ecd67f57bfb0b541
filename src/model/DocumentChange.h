// One change of the document that can apply and revert itself exactly: the
// items, their order, names, morale and reference numbers, the serial numbers
// and nextSerialNumber, and the date come back as they were. The editor's
// undo stack and `orgtool edit` both keep these.
//
// A change refers to items by address: it is valid while the document is in
// the state that it was made in (for apply) or left (for revert), which a
// history that applies and reverts its changes strictly in order guarantees.
// A change that finds its recorded place holding another item (or no place at
// all) is an assertion failure in debug builds (model/ChangePlaces.h), never
// a silent move of whatever stands there.
// Items taken out of the document (a delete, a cut, an undone add) move into
// the change, never copied, and go with it.
#pragma once

#include "model/EditRules.h"

#include "templates/DomainCodes.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kestrel {

class CreatedList;
class CreatedOrg;
class CreatedUnit;
class DocumentObserver;
class UnitTemplate;

// A place in the document's tree: the position in a list, which is the
// organization's children or, for a null parent, the top-level items.
struct TreePlace {
    CreatedOrg* parent = nullptr;
    std::size_t position = 0;
};

class DocumentChange {
public:
    explicit DocumentChange(std::string name) : name_(std::move(name)) {}
    virtual ~DocumentChange() = default;
    DocumentChange(const DocumentChange&) = delete;
    DocumentChange& operator=(const DocumentChange&) = delete;

    // Makes the change; the observer, when there is one, hears every step.
    virtual void apply(CreatedList& document, DocumentObserver* observer) = 0;
    // Takes the change back; only right after apply (or a redo).
    virtual void revert(CreatedList& document, DocumentObserver* observer) = 0;

    // What the change is called in "Undo ..." and "Redo ...": "Delete",
    // "Rename", ...
    const std::string& name() const { return name_; }
    // The item the change is about (moved, renamed, inserted first); null
    // for a change of the date.
    virtual CreatedUnit* subject() const = 0;

private:
    std::string name_;
};

// A change, or the rule's refusal of it (with no change then).
struct PlannedChange {
    std::unique_ptr<DocumentChange> change;
    EditRefusal refusal = EditRefusal::None;
};

// The name the operation's change carries.
std::string changeName(EditOp op);

// The four moves, Raise and Lower of the item by the document's rules.
PlannedChange planMove(const CreatedList& document, CreatedUnit& item, EditOp op);
// Takes the item with its subtree out of the document (Delete, or Cut with
// that name).
PlannedChange planRemove(const CreatedList& document, CreatedUnit& item, std::string name = "Delete");
// A rename to the text; refused by checkRename.
PlannedChange planRename(CreatedUnit& item, std::string text);
// The morale for the item's subtree.
PlannedChange planMorale(CreatedUnit& item, int morale);
// The command rating for every leader of the subtree; refused without one.
PlannedChange planCommandRating(CreatedUnit& item, int rating);
// The item moves to the place (its position once moved) in another list or
// its own: a drop. Refused (CannotMoveThere) where the parent cannot hold
// it (canHold), or is the item or inside its subtree.
PlannedChange planRelocate(const CreatedList& document, CreatedUnit& item, TreePlace to, std::string name = "Move");

// Puts the items at the place, one after another, numbered as the document
// numbers new items (pre-order from nextSerialNumber): Add, Append, Paste,
// Duplicate. Morale and names are taken as they are.
std::unique_ptr<DocumentChange> makeInsert(TreePlace at, std::vector<std::unique_ptr<CreatedUnit>> items,
                                           std::string name);
// The document's date.
std::unique_ptr<DocumentChange> makeDateChange(MonthYear date);

// Whether the organization (null: the top level) may hold the item as a
// child by the rules that Raise and Lower keep to: the top level holds
// anything; an organization holds items of a lower level and of its side.
bool canHold(const CreatedOrg* parent, const CreatedUnit& item);
// The same rule for what a build of the template will be.
bool canHold(const CreatedOrg* parent, const UnitTemplate& unitTemplate);
// The item's position in its list.
std::size_t positionOf(const CreatedList& document, const CreatedUnit& item);

} // namespace kestrel
