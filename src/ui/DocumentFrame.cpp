#include "ui/DocumentFrame.h"

#include "ui/dialogs/Latin1.h"

#include "model/DocumentFile.h"
#include "model/InPlaceSave.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QTimer>

namespace kestrel::ui {

DocumentFrame::DocumentFrame(Platform& platform, std::string initialFileName, QWidget* parent)
    : QMainWindow(parent), platform_(platform), fileName_(initialFileName), titleName_(std::move(initialFileName))
{
}

DocumentFrame::~DocumentFrame() = default;

bool DocumentFrame::readDocument(std::istream&)
{
    return true;
}

bool DocumentFrame::writeDocument(std::ostream&)
{
    return true;
}

bool DocumentFrame::confirmSave(const std::string&)
{
    return true;
}

void DocumentFrame::updateTitle() {}

void DocumentFrame::fillOpenDialogParams(FileDialogParams&) {}

void DocumentFrame::fillSaveDialogParams(FileDialogParams&) {}

MessageAnswer DocumentFrame::showMessage(const std::string& text, const std::string& title, MessageButtons buttons,
                                         MessageIcon icon)
{
    return platform_.messageBox(this, text, title, buttons, icon);
}

void DocumentFrame::setFileName(std::string fileName, std::string titleName)
{
    fileName_ = std::move(fileName);
    titleName_ = std::move(titleName);
}

bool DocumentFrame::querySave()
{
    if (!modified_)
        return true;
    const MessageAnswer answer = showMessage("Do you want to save the current file?", "File Has Changed",
                                             MessageButtons::YesNoCancel, MessageIcon::Question);
    repaint();
    switch (answer) {
    case MessageAnswer::Cancel: return false;
    case MessageAnswer::Yes: onFileSave(); return !modified_;
    // No: the changes may go, but they are forgotten only once something has
    // replaced the document. Until then (a cancelled dialog, a file that
    // could not be read) the document stays modified and is asked about again.
    default: return true;
    }
}

void DocumentFrame::onFileNew()
{
    if (!querySave())
        return;
    setFileName({}, {});
    setModified(false);
    newDocument();
}

std::optional<DocumentFrame::ChosenFile> DocumentFrame::chooseFile(FileDialogKind kind, const FileDialogParams& params)
{
    repaint();
    std::optional<std::string> chosen = platform_.chooseFile(this, kind, params);
    if (!chosen)
        return std::nullopt;
    repaint();
    std::string titleName = fileNameFromQString(QFileInfo(fileNameToQString(*chosen)).fileName());
    return ChosenFile{std::move(*chosen), std::move(titleName)};
}

void DocumentFrame::onFileOpen()
{
    if (!querySave())
        return;
    FileDialogParams params;
    fillOpenDialogParams(params);
    if (const auto chosen = chooseFile(FileDialogKind::Open, params);
        chosen && readFile(chosen->fileName, chosen->titleName))
        fileChosen(FileDialogKind::Open, chosen->fileName);
}

void DocumentFrame::onFileSave()
{
    if (fileName_.empty())
        onFileSaveAs();
    else
        writeFile();
}

void DocumentFrame::onFileSaveAs()
{
    FileDialogParams params;
    fillSaveDialogParams(params);
    if (const auto chosen = chooseFile(FileDialogKind::Save, params);
        chosen && writeFile(chosen->fileName, chosen->titleName))
        fileChosen(FileDialogKind::Save, chosen->fileName);
}

void DocumentFrame::onFileExit()
{
    QTimer::singleShot(0, this, &QWidget::close);
}

bool DocumentFrame::readFile(const std::string& fileName, const std::string& titleName)
{
    // Temporary files of killed saves of this file go when it is opened.
    removeStaleSaveFiles(fileName, std::filesystem::file_time_type::clock::now());
    switch (readFileWith(fileName, [this](std::istream& in) { return readDocument(in); })) {
    case FileResult::Done: break;
    case FileResult::CannotOpen: showMessage("Unable to open file", "File Read Error"); return false;
    case FileResult::TooLarge: showMessage(kFileTooLargeText, "File Read Error"); return false;
    default: showMessage("Error reading file", "File Read Error"); return false;
    }
    setFileName(fileName, titleName);
    setModified(false);
    updateTitle();
    fileUsed(fileName);
    return true;
}

bool DocumentFrame::writeFile(const std::string& fileName, const std::string& titleName)
{
    if (!confirmSave(fileName))
        return false;
    switch (saveFileWith(fileName, [this](std::ostream& out) { return writeDocument(out); })) {
    case FileResult::Done: break;
    case FileResult::CannotOpen:
    case FileResult::TooLarge: showMessage("Unable to open file", "File Write Error"); return false;
    case FileResult::Failed: showMessage("Error writing file", "File Write Error"); return false;
    case FileResult::CloseFailed: showMessage("Error closing file", "File Write Error"); return false;
    case FileResult::Restored: showMessage(kRestoredMessage, "File Write Error"); return false;
    case FileResult::BackupKept:
        showMessage(kBackupKeptMessage + inPlaceBackupFolder().string(), "File Write Error");
        return false;
    // The file is complete in its place: the save is done, and said to be
    // less safe than usual.
    case FileResult::SavedNotFlushed: showMessage(kSavedNotFlushedText, "File Write Error"); break;
    }
    setFileName(fileName, titleName);
    setModified(false);
    documentSaved();
    updateTitle();
    fileUsed(fileName);
    return true;
}

void DocumentFrame::closeEvent(QCloseEvent* event)
{
    if (querySave())
        event->accept();
    else
        event->ignore();
}

} // namespace kestrel::ui
