// The services through which the editor asks the user something or reaches
// outside the process: message boxes, the beep, the file dialogs, help and
// starting another program. The window talks to them through this interface
// so that tests can answer in the user's place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace kestrel::ui {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Exclamation, Question };
// A box closed any other way than by a button answers Cancel.
enum class MessageAnswer { Ok, Cancel, Yes, No };

enum class FileDialogKind { Open, Save };

// What the frame fills in before it shows the Open or the Save As dialog.
struct FileDialogParams {
    static constexpr std::uint32_t kOverwritePrompt = 0x2;
    static constexpr std::uint32_t kFileMustExist = 0x1000;

    std::uint32_t flags = 0;
    // Pairs of a description and a pattern, each followed by "|".
    std::string filter;
    // Added to a name typed without an extension.
    std::string defaultExtension;
    // The text in the file-name box when the dialog opens.
    std::string initialFileName;
    // The dialog's title; the platform's own for Open or Save As when empty.
    std::string title;
    // The folder the dialog starts in; the current folder when empty.
    std::string folder;
};

class Platform {
public:
    virtual ~Platform() = default;

    // A modal box centred over the owner's window, wide enough for its whole
    // title; `details` (a file's path and the system's reason) shows below
    // the text when given. Texts are single-byte (Latin-1).
    virtual MessageAnswer messageBox(QWidget* owner, const std::string& text, const std::string& title,
                                     MessageButtons buttons, MessageIcon icon, const std::string& details = {}) = 0;
    // The information beep.
    virtual void beep() = 0;
    // Shows the dialog, starting in the params' folder, and returns the
    // chosen file as a path in the file system's bytes, or nothing on Cancel.
    virtual std::optional<std::string> chooseFile(QWidget* owner, FileDialogKind kind,
                                                  const FileDialogParams& params) = 0;
    // Asks for a folder, starting in `start`: the chosen folder as a path in
    // the file system's bytes, or nothing on Cancel.
    virtual std::optional<std::string> chooseFolder(QWidget* owner, const std::string& title,
                                                    const std::string& start) = 0;
    virtual void showHelpContents(QWidget* owner) = 0;
    virtual void showHelpTopic(QWidget* owner, const std::string& keyword) = 0;
    // Starts the program with the arguments, without a shell, and does not
    // wait for it; whether it started is not examined.
    virtual void startProcess(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

} // namespace kestrel::ui
