// The twelve edit commands: the two Add commands, which build the template
// selected in the Available tree into the document, and the ten commands that
// change the created item selected in the Created tree. Each changes the
// document through the Created tree's model, which tells the tree exactly
// which rows changed.
#pragma once

#include "CommandIds.h"

#include "builder/NamePattern.h"
#include "model/EditRules.h"

#include <memory>

namespace kestrel {
class CreatedUnit;
class OrganizationBuilder;
} // namespace kestrel

namespace kestrel::ui {

class DialogService;
class EditorFrame;

class EditCommands {
public:
    // What the document refuses is told in the texts of model/EditRules.h;
    // these are the editor's own words around them.
    static constexpr const char* kDeleteQuestion = "OK to delete this from Created Units and Organizations?\n";
    static constexpr const char* kChangeErrorTitle = "Organization Change Error";

    EditCommands(EditorFrame& frame, OrganizationBuilder& builder) : frame_(frame), builder_(builder) {}

    // Runs one of the commands 201 to 212; does nothing unless the selection
    // that the command needs is there.
    void run(CommandId id);

    // Adds a new build at the end of the document with the morale (8 for a
    // Japanese one), shows it selected and collapsed at the end of the root,
    // and marks the document modified. Nothing happens without an item.
    void addCreatedItem(std::unique_ptr<CreatedUnit> item, int morale);

private:
    void add(ChoiceMode mode);
    void rename();
    void changeMorale();
    void changeCommandRating();
    void move(CommandId id);
    void deleteSelected();
    void raiseOrLower(EditOp op);

    EditorFrame& frame_;
    OrganizationBuilder& builder_;
};

} // namespace kestrel::ui
