// The editor's commands as QActions, shared by the menu bar, the toolbar, the
// accelerator and the two context menus, with their captions, status-bar
// prompts and tooltips.
#pragma once

#include "ui/CommandIds.h"

#include <QList>
#include <QObject>

#include <map>
#include <memory>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace kestrel::ui {

class CommandActions : public QObject {
    Q_OBJECT

public:
    // Creates every action and adds it to the window, so that its shortcut
    // works wherever the focus is in the window.
    explicit CommandActions(QWidget* window);

    QAction* action(CommandId id) const;

    // The menu bar: "&File", "&Edit" and "&Help". The history's actions
    // (Undo, Redo) open the Edit menu, in a group of their own; the clipboard
    // commands close it.
    void fillMenuBar(QMenuBar& menuBar, const QList<QAction*>& historyActions = {}) const;
    // The popup of the Available tree (the two Add commands) and of the
    // Created tree (the ten edit commands); the owner receives their
    // status-bar prompts.
    std::unique_ptr<QMenu> availableTreeMenu(QWidget* owner) const;
    std::unique_ptr<QMenu> createdTreeMenu(QWidget* owner) const;

    void setAddCommandsEnabled(bool enabled);
    void setEditCommandsEnabled(bool enabled);

signals:
    void commandTriggered(kestrel::ui::CommandId id);

private:
    std::map<CommandId, QAction*> actions_;
};

} // namespace kestrel::ui
