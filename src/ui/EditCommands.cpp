#include "EditCommands.h"

#include "AvailableTree.h"
#include "CreatedTree.h"
#include "CreatedTreeModel.h"
#include "DialogService.h"
#include "EditorFrame.h"
#include "WaitCursor.h"

#include "builder/OrganizationBuilder.h"
#include "model/CommandRating.h"
#include "model/CreatedUnit.h"
#include "templates/UnitTemplate.h"

namespace kestrel::ui {

void EditCommands::run(CommandId id)
{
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
    default: break;
    }
}

void EditCommands::add(ChoiceMode mode)
{
    const UnitTemplate* unitTemplate = frame_.availableTree().selectedTemplate();
    if (unitTemplate == nullptr)
        return;
    // The morale is taken before the build, which may open dialogs.
    const int morale = unitTemplate->defaultMorale();
    std::unique_ptr<CreatedUnit> item = mode == ChoiceMode::Automatic
                                            ? builder_.buildWithAutoChoices(*unitTemplate, frame_.filterDate())
                                            : builder_.buildWithUserChoices(*unitTemplate, frame_.filterDate());
    addCreatedItem(std::move(item), morale);
}

void EditCommands::addCreatedItem(std::unique_ptr<CreatedUnit> item, int morale)
{
    if (!item)
        return;
    WaitCursor wait;
    CreatedTree& tree = frame_.createdTree();
    const QModelIndex added = tree.treeModel().addItem(std::move(item), morale);
    tree.expand(tree.treeModel().rootIndex());
    tree.selectCollapsed(added);
    frame_.setModified(true);
}

// The edit itself happens when the label editor closes: the model takes the
// text and reports the rename, which marks the document modified.
void EditCommands::rename()
{
    frame_.createdTree().startRename();
}

void EditCommands::changeMorale()
{
    CreatedTree& tree = frame_.createdTree();
    const QModelIndex selected = tree.editableSelection();
    if (!selected.isValid())
        return;
    const std::optional<int> morale = frame_.dialogs().askMorale(&frame_, tree.createdItemAt(selected)->morale);
    if (!morale)
        return;
    WaitCursor wait;
    tree.treeModel().setMorale(selected, *morale);
    frame_.setModified(true);
}

void EditCommands::changeCommandRating()
{
    CreatedTree& tree = frame_.createdTree();
    const QModelIndex selected = tree.editableSelection();
    if (!selected.isValid())
        return;
    const CreatedUnit& item = *tree.createdItemAt(selected);
    if (const EditRefusal refusal = tree.treeModel().check(EditOp::CommandRating, selected);
        refusal != EditRefusal::None) {
        frame_.showStatusMessage(std::string(refusalText(refusal)));
        return;
    }
    // The dialog starts at the rating of the first leader of the subtree;
    // every leader then takes the chosen rating in its own group of five.
    const int current = firstLeaderRating(item);
    const std::optional<int> rating = frame_.dialogs().askCommandRating(&frame_, current);
    if (!rating)
        return;
    WaitCursor wait;
    tree.treeModel().setCommandRating(selected, *rating);
    frame_.setModified(true);
}

void EditCommands::move(CommandId id)
{
    CreatedTree& tree = frame_.createdTree();
    const QModelIndex selected = tree.editableSelection();
    if (!selected.isValid())
        return;
    CreatedTreeModel& model = tree.treeModel();
    const CreatedUnit* item = tree.createdItemAt(selected);
    switch (id) {
    case CommandId::MoveUp: model.moveUp(selected); break;
    case CommandId::MoveDown: model.moveDown(selected); break;
    case CommandId::MoveToTop: model.moveToTop(selected); break;
    default: model.moveToBottom(selected); break;
    }
    tree.selectCollapsed(model.indexOf(item));
    frame_.setModified(true);
}

void EditCommands::deleteSelected()
{
    CreatedTree& tree = frame_.createdTree();
    const QModelIndex selected = tree.editableSelection();
    if (!selected.isValid())
        return;
    const std::string question = kDeleteQuestion + tree.createdItemAt(selected)->name;
    if (frame_.platform().messageBox(&frame_, question, "Confirm Deletion", MessageButtons::OkCancel,
                                     MessageIcon::Exclamation) != MessageAnswer::Ok)
        return;
    // The tree view chooses the next selection, as for any row that goes away.
    tree.treeModel().deleteItem(selected);
    frame_.setModified(true);
}

void EditCommands::raiseOrLower(EditOp op)
{
    CreatedTree& tree = frame_.createdTree();
    const QModelIndex selected = tree.editableSelection();
    if (!selected.isValid())
        return;
    CreatedTreeModel& model = tree.treeModel();
    const CreatedUnit* item = tree.createdItemAt(selected);
    // The model keeps to the document's rule; when it refuses, the rule
    // names the refusal.
    const bool done = op == EditOp::Raise ? model.raise(selected) : model.lower(selected);
    if (!done) {
        frame_.platform().messageBox(&frame_, std::string(refusalText(model.check(op, selected))),
                                     kChangeErrorTitle, MessageButtons::Ok, MessageIcon::None);
        return;
    }
    tree.selectCollapsed(model.indexOf(item));
    frame_.setModified(true);
}

} // namespace kestrel::ui
