// The twelve edit commands: the two Add commands, which build the template
// selected in the Available tree into the document, and the ten commands that
// change the created item selected in the Created tree. Each changes the
// document through the Created tree's model, which tells the tree exactly
// which rows changed.
#pragma once

#include "ui/CommandIds.h"
#include "ui/Platform.h"

#include "builder/ChoiceMode.h"
#include "model/DocumentChange.h"
#include "model/EditRules.h"

#include <memory>
#include <optional>

namespace kestrel {
class CreatedUnit;
class DocumentChange;
class UnitTemplate;
class Workspace;
} // namespace kestrel

namespace kestrel::ui {

class AvailableTree;
class CreatedTree;
class DialogService;
class EditCommandsHost;
class Platform;

class EditCommands {
public:
    // What the document refuses is told in the texts of model/EditRules.h;
    // these are the editor's own words around them.
    static constexpr const char* kDeleteQuestion = "OK to delete this from Created Units and Organizations?\n";
    static constexpr const char* kChangeErrorTitle = "Organization Change Error";
    // The clipboard type of a copied item: its organization file's text.
    static constexpr const char* kMimeType = "application/x-kestrelmoor-org";

    // Whether the system clipboard holds something that Paste takes.
    static bool clipboardHasItems();

    // The Add commands build with the workspace's builder at its filter date
    // and ask the builder's questions in the dialogs; the other commands
    // change the item selected in the Created tree.
    EditCommands(Workspace& workspace, AvailableTree& availableTree, CreatedTree& createdTree, DialogService& dialogs,
                 Platform& platform, EditCommandsHost& host);

    // The morale, command, description and choice dialogs.
    DialogService& dialogs() const { return *dialogs_; }
    void setDialogService(DialogService& dialogs) { dialogs_ = &dialogs; }

    // Runs one of the commands 201 to 212 or a clipboard command; does nothing unless the selection
    // that the command needs is there.
    void run(CommandId id);

    // What the Add commands do with the template (planAdd), the build going
    // to the place (by default the end of the document; a template dropped on
    // the Created tree): a refusal is shown; the new item goes in through the
    // undo stack and is shown selected and collapsed, and the document is
    // marked modified.
    void addTemplate(const UnitTemplate& unitTemplate, ChoiceMode mode, std::optional<TreePlace> at = std::nullopt);

private:
    void add(ChoiceMode mode);
    void rename();
    void changeMorale();
    void changeCommandRating();
    void move(CommandId id);
    void deleteSelected();
    void raiseOrLower(EditOp op);
    void copySelected();
    void cutSelected();
    void paste();
    void duplicateSelected();
    // Performs the change on the Created tree and selects the item it is
    // about.
    void performAndSelect(std::unique_ptr<DocumentChange> change);

    // The message box over the host's window.
    MessageAnswer showMessage(const std::string& text, const std::string& title, MessageButtons buttons,
                              MessageIcon icon);

    Workspace& workspace_;
    AvailableTree& availableTree_;
    CreatedTree& createdTree_;
    DialogService* dialogs_;
    Platform& platform_;
    EditCommandsHost& host_;
};

} // namespace kestrel::ui
