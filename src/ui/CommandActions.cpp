/*
 * Turns one table of commands into QActions kept by id, so the menu bar, the toolbar icons, the
 * accelerator and the two context menus all share the same action objects and every enable or
 * disable shows everywhere at once. Each action's trigger is sent out as commandTriggered with its
 * id, and the window reacts to that one signal. The constructor makes all actions, with add, edit
 * and clipboard commands disabled until a selection enables them through setAddCommandsEnabled and
 * setEditCommandsEnabled.
 */
#include "ui/CommandActions.h"

#include "ui/Artwork.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QWidget>

namespace kestrel::ui {

namespace {

// One command's texts: a caption whose & marks the menu mnemonic, the status-bar prompt, the
// tooltip, and a standard key where UnknownKey means none from the platform.
struct CommandText {
    CommandId id;
    const char* caption;
    const char* prompt;
    const char* tooltip;
    QKeySequence::StandardKey shortcut;
};

// The order here is the order in which the constructor creates the actions and adds them to the
// window.
constexpr CommandText kCommands[] = {
    {CommandId::FileNew, "&New", "Create new organization", "New Org", QKeySequence::New},
    {CommandId::FileOpen, "&Open...", "Open existing organization", "Old Org", QKeySequence::Open},
    {CommandId::FileAppend, "&Append...", "Append file to current organization", "Append Org",
     QKeySequence::UnknownKey},
    {CommandId::FileSave, "&Save", "Save current organization", "Save Org", QKeySequence::Save},
    {CommandId::FileSaveAs, "&Save As...", "Save current org under different name", "Save Org As",
     QKeySequence::SaveAs},
    {CommandId::FileExit, "E&xit", "Exit organization editor", "Exit", QKeySequence::Quit},
    {CommandId::AddAuto, "&Add Unit or Organization (Auto choices)",
     "Add selected unit or organization with automatic choices", "Add Unit/Org (Auto)", QKeySequence::UnknownKey},
    {CommandId::AddUser, "&Add Unit or Organization (User choices)",
     "Add selected unit or organization with user choices", "Add Unit/Org (User)", QKeySequence::UnknownKey},
    {CommandId::Rename, "&Rename Unit or Organization", "Rename selected unit or organization", "Rename Unit/Org",
     QKeySequence::UnknownKey},
    {CommandId::Morale, "&Change Morale of Unit or Organization", "Change morale of selected unit or organization",
     "Change Morale", QKeySequence::UnknownKey},
    {CommandId::CommandRating, "&Change Command Rating of Leaders", "Change command rating of leaders",
     "Change Command Rating", QKeySequence::UnknownKey},
    {CommandId::MoveUp, "&Move Unit or Organization up in list", "Move selected unit or organization up in list",
     "Move Unit/Org Up", QKeySequence::UnknownKey},
    {CommandId::MoveDown, "&Move Unit or Organization down in list", "Move selected unit or organization down in list",
     "Move Unit/Org Down", QKeySequence::UnknownKey},
    {CommandId::MoveToTop, "&Move Unit or Organization to top of list",
     "Move selected unit or organization to top of list", "Unit/Org to Top", QKeySequence::UnknownKey},
    {CommandId::MoveToBottom, "&Move Unit or Organization to bottom of list",
     "Move selected unit or organization to bottom of list", "Unit/Org to Bottom", QKeySequence::UnknownKey},
    {CommandId::Delete, "&Delete Unit or Organization", "Delete selected unit or organization from list",
     "Delete Unit/Org", QKeySequence::UnknownKey},
    {CommandId::Raise, "&Raise Unit in Organization", "Raise selected unit or organization in hierarchy",
     "Raise Unit/Org", QKeySequence::UnknownKey},
    {CommandId::Lower, "&Lower Unit in Organization", "Lower selected unit or organization in hierarchy",
     "Lower Unit/Org", QKeySequence::UnknownKey},
    {CommandId::Cut, "Cu&t", "Cut selected unit or organization to the clipboard", "Cut", QKeySequence::Cut},
    {CommandId::Copy, "&Copy", "Copy selected unit or organization to the clipboard", "Copy", QKeySequence::Copy},
    {CommandId::Paste, "&Paste", "Paste the unit or organization from the clipboard", "Paste", QKeySequence::Paste},
    {CommandId::Duplicate, "D&uplicate", "Duplicate selected unit or organization", "Duplicate",
     QKeySequence::UnknownKey},
    {CommandId::HelpContents, "&Contents (F1)", "Display help file contents", "Help File", QKeySequence::UnknownKey},
    {CommandId::About, "&About", "Display info about program", "About", QKeySequence::UnknownKey},
};

constexpr CommandId kFileMenu[] = {CommandId::FileNew,  CommandId::FileOpen,   CommandId::FileAppend,
                                   CommandId::FileSave, CommandId::FileSaveAs, CommandId::FileExit};

// True for the ids 201 to 212, AddAuto through Lower, which includes the two Add commands as well
// as the ten of kEditCommands; these are the commands that get a toolbar image.
bool isEditCommand(CommandId id)
{
    const int value = static_cast<int>(id);
    return value >= static_cast<int>(CommandId::AddAuto) && value <= static_cast<int>(CommandId::Lower);
}

} // namespace

CommandActions::CommandActions(QWidget* window) : QObject(window)
{
    for (const CommandText& command : kCommands) {
        auto* action = new QAction(QString::fromLatin1(command.caption), this);
        action->setStatusTip(QString::fromLatin1(command.prompt));
        action->setToolTip(QString::fromLatin1(command.tooltip));
        // e.g. FileSave becomes "command104".
        action->setObjectName(QStringLiteral("command%1").arg(static_cast<int>(command.id)));
        // A standard key can map to several sequences on some platforms, hence setShortcuts.
        if (command.shortcut != QKeySequence::UnknownKey)
            action->setShortcuts(command.shortcut);
        // setShortcut here replaces any shortcut set above; Duplicate and Save As get fixed keys.
        if (command.id == CommandId::Duplicate)
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
        // Not every desktop gives Save As a standard key.
        if (command.id == CommandId::FileSaveAs)
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
        if (isEditCommand(command.id))
            action->setIcon(toolbarImage(static_cast<int>(command.id) - static_cast<int>(CommandId::AddAuto)));
        // The id is copied so the lambda does not refer to the loop's table row.
        const CommandId id = command.id;
        connect(action, &QAction::triggered, this, [this, id] { emit commandTriggered(id); });
        // Adding the action to the window is what makes its shortcut work while the focus is in
        // any child widget.
        window->addAction(action);
        // Ids are unique in the table; a repeated id would replace the earlier action in the map.
        actions_[id] = action;
    }
    // The accelerator: F1 anywhere in the window opens the help contents. The
    // menu caption already names the key, so the menu shows no shortcut of its own.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), window);
    help->setContext(Qt::WindowShortcut);
    // The shortcut triggers the Help action itself, so F1 goes through the same commandTriggered
    // signal as the menu item.
    connect(help, &QShortcut::activated, action(CommandId::HelpContents), &QAction::trigger);
    setAddCommandsEnabled(false);
    setEditCommandsEnabled(false);
    // The clipboard commands have no enabling method here; they start disabled like the rest.
    for (CommandId id : kClipboardCommands)
        action(id)->setEnabled(false);
}

QAction* CommandActions::action(CommandId id) const
{
    // std::map::at throws std::out_of_range for an id not in the table.
    return actions_.at(id);
}

// The menus hold the same actions as the toolbar and popups, so nothing here copies enabled state.
void CommandActions::fillMenuBar(QMenuBar& menuBar, const QList<QAction*>& historyActions) const
{
    QMenu* file = menuBar.addMenu(QStringLiteral("&File"));
    for (CommandId id : kFileMenu)
        file->addAction(action(id));
    QMenu* edit = menuBar.addMenu(QStringLiteral("&Edit"));
    if (!historyActions.isEmpty()) {
        edit->addActions(historyActions);
        edit->addSeparator();
    }
    for (CommandId id : kAddCommands)
        edit->addAction(action(id));
    edit->addSeparator();
    for (CommandId id : kEditCommands)
        edit->addAction(action(id));
    edit->addSeparator();
    for (CommandId id : kClipboardCommands)
        edit->addAction(action(id));
    QMenu* help = menuBar.addMenu(QStringLiteral("&Help"));
    help->addAction(action(CommandId::HelpContents));
    help->addAction(action(CommandId::About));
}

std::unique_ptr<QMenu> CommandActions::availableTreeMenu(QWidget* owner) const
{
    // The menu is parented to the owner, which receives the prompts of its actions.
    auto menu = std::make_unique<QMenu>(owner);
    for (CommandId id : kAddCommands)
        menu->addAction(action(id));
    return menu;
}

std::unique_ptr<QMenu> CommandActions::createdTreeMenu(QWidget* owner) const
{
    auto menu = std::make_unique<QMenu>(owner);
    for (CommandId id : kEditCommands)
        menu->addAction(action(id));
    menu->addSeparator();
    for (CommandId id : kClipboardCommands)
        menu->addAction(action(id));
    return menu;
}

void CommandActions::setAddCommandsEnabled(bool enabled)
{
    for (CommandId id : kAddCommands)
        action(id)->setEnabled(enabled);
}

void CommandActions::setEditCommandsEnabled(bool enabled)
{
    for (CommandId id : kEditCommands)
        action(id)->setEnabled(enabled);
}

} // namespace kestrel::ui
