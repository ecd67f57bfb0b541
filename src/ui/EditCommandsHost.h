// What the edit commands need of the window they run in, besides the trees
// and the dialogs: where their boxes open, and what follows a change.
#pragma once

#include <string>

class QWidget;

namespace kestrel::ui {

class EditCommandsHost {
public:
    // The window over which the dialogs and message boxes open.
    virtual QWidget* dialogOwner() = 0;
    // The document was changed by a command: it is marked modified.
    virtual void documentEdited() = 0;
    // A text in the status bar, with the information beep.
    virtual void showStatusMessage(const std::string& text) = 0;

protected:
    ~EditCommandsHost() = default;
};

} // namespace kestrel::ui
