// The platform services on Qt: QMessageBox, QFileDialog, QProcess and the
// help window.
#pragma once

#include "ui/Platform.h"

#include <QStringList>

namespace kestrel::ui {

class QtPlatform : public Platform {
public:
    MessageAnswer messageBox(QWidget* owner, const std::string& text, const std::string& title, MessageButtons buttons,
                             MessageIcon icon, const std::string& details = {}) override;
    void beep() override;
    std::optional<std::string> chooseFile(QWidget* owner, FileDialogKind kind, const FileDialogParams& params) override;
    std::optional<std::string> chooseFolder(QWidget* owner, const std::string& title,
                                            const std::string& start) override;
    void showHelpContents(QWidget* owner) override;
    void showHelpTopic(QWidget* owner, const std::string& keyword) override;
    void startProcess(const std::string& program, const std::vector<std::string>& arguments) override;
};

// The name filters of a file dialog from pairs of description and pattern,
// each followed by "|": "Org Files (*.org)|*.org|" gives "Org Files (*.org)".
QStringList nameFiltersOf(const std::string& filter);

// Moves a dialog about to be shown so that it is centred over the owner's
// window, kept on the owner's screen.
void centreOverOwner(QWidget& dialog, const QWidget* owner);

} // namespace kestrel::ui
