/*
 * Carries out the Add, rename, morale, command, move, delete, raise, lower and clipboard commands
 * over the Available and Created trees. Each command reads the selection from one of the trees,
 * plans or checks the edit, asks the user through the dialog service or a message box when needed,
 * and then passes the change to the Created tree's model. When the document has changed, the host
 * is told through documentEdited, and the affected item is usually selected again by looking up
 * its pointer in the model. The constructor also routes the builder's questions and the tree's
 * template drops into this object.
 */
#include "ui/EditCommands.h"

#include "ui/AvailableTree.h"
#include "ui/CreatedTree.h"
#include "ui/CreatedTreeModel.h"
#include "ui/DialogService.h"
#include "ui/EditCommandsHost.h"
#include "ui/WaitCursor.h"

#include "builder/AddToDocument.h"
#include "builder/OrganizationBuilder.h"
#include "builder/Workspace.h"
#include "model/Clipboard.h"
#include "model/CommandRating.h"
#include "model/CreatedUnit.h"
#include "model/DocumentChange.h"
#include "templates/UnitTemplate.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace kestrel::ui {

EditCommands::EditCommands(Workspace& workspace, AvailableTree& availableTree, CreatedTree& createdTree,
                           DialogService& dialogs, Platform& platform, EditCommandsHost& host)
    : workspace_(workspace),
      availableTree_(availableTree),
      createdTree_(createdTree),
      dialogs_(&dialogs),
      platform_(platform),
      host_(host)
{
    // The builder's choice and description questions are answered by the dialog service. dialogs_
    // is read at the moment a question is asked, so a service set later with setDialogService also
    // answers the builder.
    OrganizationBuilder& builder = workspace_.builder();
    builder.setAskChoice(
        [this](const OrgTemplate&, const SuborganizationEntry& entry, const std::string& organization) {
            return dialogs_->askChoice(host_.dialogOwner(), organization, entry);
        });
    builder.setAskDescription([this](const std::string& subject, const std::string& organization) {
        return dialogs_->askDescription(host_.dialogOwner(), subject, organization);
    });
    // A template dropped on the Created tree goes through the same addTemplate path as the Add
    // commands, but with the drop's place as the target.
    createdTree_.treeModel().setTemplateDropSink([this](const UnitTemplate& unitTemplate, ChoiceMode mode,
                                                        TreePlace at) { addTemplate(unitTemplate, mode, at); });
}

void EditCommands::run(CommandId id)
{
    // The four move commands share one handler, which tells them apart by id; any other id does
    // nothing.
    switch (id) {
    case CommandId::AddAuto: add(ChoiceMode::Automatic); break;
    case CommandId::AddUser: add(ChoiceMode::User); break;
    case CommandId::Rename: rename(); break;
    case CommandId::Morale: changeMorale(); break;
    case CommandId::CommandRating: changeCommandRating(); break;
    case CommandId::MoveUp:
    case CommandId::MoveDown:
    case CommandId::MoveToTop:
    case CommandId::MoveToBottom: move(id); break;
    case CommandId::Delete: deleteSelected(); break;
    case CommandId::Raise: raiseOrLower(EditOp::Raise); break;
    case CommandId::Lower: raiseOrLower(EditOp::Lower); break;
    case CommandId::Copy: copySelected(); break;
    case CommandId::Cut: cutSelected(); break;
    case CommandId::Paste: paste(); break;
    case CommandId::Duplicate: duplicateSelected(); break;
    default: break;
    }
}

void EditCommands::add(ChoiceMode mode)
{
    if (const UnitTemplate* unitTemplate = availableTree_.selectedTemplate())
        addTemplate(*unitTemplate, mode);
}

void EditCommands::addTemplate(const UnitTemplate& unitTemplate, ChoiceMode mode, std::optional<TreePlace> at)
{
    PlannedAdd planned = planAdd(workspace_.document(), workspace_.builder(), unitTemplate, mode, at);
    // A refusal is shown as a plain box without an icon. A plan that has neither a refusal nor a
    // change ends here with no message.
    if (planned.refusal) {
        showMessage(*planned.refusal, kBuildTooLargeTitle, MessageButtons::Ok, MessageIcon::None);
        return;
    }
    if (!planned.change)
        return;
    WaitCursor wait;
    CreatedTree& tree = createdTree_;
    CreatedTreeModel& model = tree.treeModel();
    // The subject pointer is read before the change is moved into the model; afterwards it is used
    // only to find the new row.
    const CreatedUnit* added = planned.change->subject();
    model.perform(std::move(planned.change));
    // The root is expanded so that the new top item is visible, and the new item itself is then
    // selected without expanding its subtree.
    tree.expand(model.rootIndex());
    tree.selectCollapsed(model.indexOf(added));
    host_.documentEdited();
}

// The edit itself happens when the label editor closes: the model takes the
// text and reports the rename, which marks the document modified.
void EditCommands::rename()
{
    createdTree_.startRename();
}

void EditCommands::changeMorale()
{
    CreatedTree& tree = createdTree_;
    const QModelIndex selected = tree.editableSelection();
    if (!selected.isValid())
        return;
    // The dialog starts at the item's current morale and opens beside the item's row on screen;
    // Cancel leaves the document untouched.
    const std::optional<int> morale = dialogs_->askMorale(host_.dialogOwner(), tree.createdItemAt(selected)->morale,
                                                          tree.rowOnScreen(selected));
    if (!morale)
        return;
    WaitCursor wait;
    tree.treeModel().setMorale(selected, *morale);
    host_.documentEdited();
}

void EditCommands::changeCommandRating()
{
    CreatedTree& tree = createdTree_;
    const QModelIndex selected = tree.editableSelection();
    if (!selected.isValid())
        return;
    const CreatedUnit& item = *tree.createdItemAt(selected);
    // The check runs before the dialog opens, so a refused edit shows only a status message and no
    // dialog.
    if (const EditRefusal refusal = tree.treeModel().check(EditOp::CommandRating, selected);
        refusal != EditRefusal::None) {
        host_.showStatusMessage(std::string(refusalText(refusal)));
        return;
    }
    // The dialog starts at the rating of the first leader of the subtree;
    // every leader then takes the chosen rating in its own group of five.
    const int current = firstLeaderRating(item);
    const std::optional<int> rating = dialogs_->askCommandRating(host_.dialogOwner(), current,
                                                                 tree.rowOnScreen(selected));
    if (!rating)
        return;
    WaitCursor wait;
    tree.treeModel().setCommandRating(selected, *rating);
    host_.documentEdited();
}

void EditCommands::move(CommandId id)
{
    CreatedTree& tree = createdTree_;
    const QModelIndex selected = tree.editableSelection();
    if (!selected.isValid())
        return;
    CreatedTreeModel& model = tree.treeModel();
    // The item pointer is kept because the move changes the selected index; the item is found
    // again by pointer afterwards.
    const CreatedUnit* item = tree.createdItemAt(selected);
    switch (id) {
    case CommandId::MoveUp: model.moveUp(selected); break;
    case CommandId::MoveDown: model.moveDown(selected); break;
    case CommandId::MoveToTop: model.moveToTop(selected); break;
    default: model.moveToBottom(selected); break;
    }
    tree.selectCollapsed(model.indexOf(item));
    host_.documentEdited();
}

void EditCommands::deleteSelected()
{
    CreatedTree& tree = createdTree_;
    const QModelIndex selected = tree.editableSelection();
    if (!selected.isValid())
        return;
    // The question ends with the item's name, on the line below the fixed text.
    const std::string question = kDeleteQuestion + tree.createdItemAt(selected)->name.str();
    if (showMessage(question, "Confirm Deletion", MessageButtons::OkCancel, MessageIcon::Exclamation)
        != MessageAnswer::Ok)
        return;
    // The tree view chooses the next selection, as for any row that goes away.
    tree.treeModel().deleteItem(selected);
    host_.documentEdited();
}

void EditCommands::raiseOrLower(EditOp op)
{
    CreatedTree& tree = createdTree_;
    const QModelIndex selected = tree.editableSelection();
    if (!selected.isValid())
        return;
    CreatedTreeModel& model = tree.treeModel();
    const CreatedUnit* item = tree.createdItemAt(selected);
    // The model keeps to the document's rule; when it refuses, the rule
    // names the refusal.
    const bool done = op == EditOp::Raise ? model.raise(selected) : model.lower(selected);
    if (!done) {
        showMessage(std::string(refusalText(model.check(op, selected))), kChangeErrorTitle, MessageButtons::Ok,
                    MessageIcon::None);
        return;
    }
    tree.selectCollapsed(model.indexOf(item));
    host_.documentEdited();
}

bool EditCommands::clipboardHasItems()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Only the editor's own type counts; plain text on the clipboard does not.
    return data != nullptr && data->hasFormat(QString::fromLatin1(kMimeType));
}

// The item's organization file text under our type, for another editor, and
// its labels as plain text, for anything else.
void EditCommands::copySelected()
{
    // When nothing editable is selected, createdItemAt returns null and nothing is copied.
    const CreatedUnit* item = createdTree_.createdItemAt(createdTree_.editableSelection());
    if (item == nullptr)
        return;
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(kMimeType), QByteArray::fromStdString(copyText(*item)));
    data->setText(QString::fromLatin1(labelsText(*item)));
    // QClipboard::setMimeData takes ownership of the data, so it is released from the unique_ptr
    // here.
    QGuiApplication::clipboard()->setMimeData(data.release());
}

void EditCommands::cutSelected()
{
    CreatedUnit* item = createdTree_.createdItemAt(createdTree_.editableSelection());
    if (item == nullptr)
        return;
    // The item goes to the clipboard first and is then removed through the undo stack as a change
    // named "Cut", so an undo brings it back while the clipboard keeps its copy.
    copySelected();
    // The tree view chooses the next selection, as for a delete.
    createdTree_.treeModel().perform(planRemove(workspace_.document(), *item, "Cut").change);
    host_.documentEdited();
}

void EditCommands::paste()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // When the clipboard has no data, an empty text is passed on and planPaste decides the
    // refusal. The selection may be null.
    const std::string text = data != nullptr ? data->data(QString::fromLatin1(kMimeType)).toStdString() : std::string();
    CreatedUnit* selection = createdTree_.createdItemAt(createdTree_.editableSelection());
    PlannedChange planned = planPaste(workspace_.document(), selection, text);
    if (planned.refusal != EditRefusal::None) {
        host_.showStatusMessage(std::string(refusalText(planned.refusal)));
        return;
    }
    performAndSelect(std::move(planned.change));
}

void EditCommands::duplicateSelected()
{
    CreatedUnit* item = createdTree_.createdItemAt(createdTree_.editableSelection());
    // Without an editable selection, nothing is duplicated.
    if (item != nullptr)
        performAndSelect(planDuplicate(workspace_.document(), *item).change);
}

void EditCommands::performAndSelect(std::unique_ptr<DocumentChange> change)
{
    // A null change is ignored, so the host is not told of an edit.
    if (!change)
        return;
    // The subject is read before the change is moved into the model, then looked up to select its
    // row after the change is applied.
    const CreatedUnit* subject = change->subject();
    CreatedTreeModel& model = createdTree_.treeModel();
    model.perform(std::move(change));
    createdTree_.selectCollapsed(model.indexOf(subject));
    host_.documentEdited();
}

MessageAnswer EditCommands::showMessage(const std::string& text, const std::string& title, MessageButtons buttons,
                                        MessageIcon icon)
{
    // Boxes open over the host's dialog owner, like the edit dialogs.
    return platform_.messageBox(host_.dialogOwner(), text, title, buttons, icon);
}

} // namespace kestrel::ui
