// The command ids of the menus, the toolbar, the accelerator and the context
// menus.
#pragma once

namespace kestrel::ui {

enum class CommandId : int {
    FileNew = 101,
    FileOpen = 102,
    FileAppend = 103,
    FileSave = 104,
    FileSaveAs = 105,
    FileExit = 106,
    AddAuto = 201,
    AddUser = 202,
    Rename = 203,
    Morale = 204,
    CommandRating = 205,
    MoveUp = 206,
    MoveDown = 207,
    MoveToTop = 208,
    MoveToBottom = 209,
    Delete = 210,
    Raise = 211,
    Lower = 212,
    Cut = 301,
    Copy = 302,
    Paste = 303,
    Duplicate = 304,
    HelpContents = 1001,
    About = 1002,
};

// Commands that need a template selected in the Available tree.
inline constexpr CommandId kAddCommands[] = {CommandId::AddAuto, CommandId::AddUser};
// Commands that need a created item selected in the Created tree.
inline constexpr CommandId kEditCommands[] = {
    CommandId::Rename,    CommandId::Morale,       CommandId::CommandRating, CommandId::MoveUp, CommandId::MoveDown,
    CommandId::MoveToTop, CommandId::MoveToBottom, CommandId::Delete,        CommandId::Raise,  CommandId::Lower,
};
// The clipboard commands of the Created tree, in their own group of the Edit
// menu; Paste needs no selection.
inline constexpr CommandId kClipboardCommands[] = {CommandId::Cut, CommandId::Copy, CommandId::Paste,
                                                   CommandId::Duplicate};

} // namespace kestrel::ui
