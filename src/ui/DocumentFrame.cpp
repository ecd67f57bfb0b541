/*
 * Runs the File commands and the close request over a document reached only through virtual hooks.
 * New, Open and close first pass querySave, and Save falls back to Save As while no file name is
 * set. Open and Save As get a path from the platform's file dialog and hand it to readFile or
 * writeFile. Only after a complete read or save do those set the file name, clear the modified
 * flag and call updateTitle and fileUsed, so a failure leaves the name and the flag as they were.
 */
#include "ui/DocumentFrame.h"

#include "ui/dialogs/Latin1.h"

#include "model/DocumentFile.h"
#include "model/FileMessages.h"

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
    // The default hook reads nothing and reports success, so a subclass that holds content must
    // override it.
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
    // The box opens over this window.
    return platform_.messageBox(this, text, title, buttons, icon);
}

void DocumentFrame::showFileMessage(const std::string& text, const std::string& title, const std::string& fileName,
                                    FileResult result, MessageIcon icon)
{
    // The path comes first; the system's reason is added on its own line only when fileReasonText
    // gives a non-empty text for the result's reason.
    std::string details = fileName;
    if (const std::string reason = fileReasonText(result.reason); !reason.empty())
        details += '\n' + reason;
    platform_.messageBox(this, text, title, MessageButtons::Ok, icon, details);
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
    // The window is repainted as soon as the box closes, before the save or the operation that
    // asked starts its work.
    repaint();
    switch (answer) {
    case MessageAnswer::Cancel: return false;
    // A save that was cancelled or that failed leaves the flag set, so this returns false and the
    // operation that asked is abandoned. A save that completed but was not flushed clears the flag
    // and counts as saved.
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
    // The name is cleared before newDocument runs, so the empty document is never tied to the old
    // file.
    setFileName({}, {});
    setModified(false);
    newDocument();
}

std::optional<DocumentFrame::ChosenFile> DocumentFrame::chooseFile(FileDialogKind kind, const FileDialogParams& params)
{
    // The window is repainted before the dialog opens and again after a file is chosen, before the
    // slower read or write starts.
    repaint();
    std::optional<std::string> chosen = platform_.chooseFile(this, kind, params);
    if (!chosen)
        return std::nullopt;
    repaint();
    // QFileInfo::fileName drops the folder, so a chosen "/data/army.org" gives the title name
    // "army.org" while fileName keeps the whole path.
    std::string titleName = fileNameFromQString(QFileInfo(fileNameToQString(*chosen)).fileName());
    return ChosenFile{std::move(*chosen), std::move(titleName)};
}

void DocumentFrame::onFileOpen()
{
    if (!querySave())
        return;
    FileDialogParams params;
    fillOpenDialogParams(params);
    // fileChosen is called only when a file was chosen and read completely; Cancel or a failed
    // read skips it.
    if (const auto chosen = chooseFile(FileDialogKind::Open, params);
        chosen && readFile(chosen->fileName, chosen->titleName))
        fileChosen(FileDialogKind::Open, chosen->fileName);
}

void DocumentFrame::onFileSave()
{
    // A document that has never had a file goes through the Save As dialog instead.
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
    // A zero-delay single shot defers the close until control returns to the event loop, so the
    // close event and its querySave run after the current command has finished.
    QTimer::singleShot(0, this, &QWidget::close);
}

bool DocumentFrame::readFile(const std::string& fileName, const std::string& titleName)
{
    // Temporary files of killed saves of this file go when it is opened.
    removeStaleSaveFiles(fileName, std::filesystem::file_time_type::clock::now());
    // readDocument runs on the stream that readFileWith opens; any result other than Done is
    // reported with the path and leaves the document's name and flag unchanged.
    if (const FileResult result = readFileWith(fileName, [this](std::istream& in) { return readDocument(in); });
        result != FileResult::Done) {
        showFileMessage(readFailureMessage(result), kFileReadErrorTitle, fileName, result);
        return false;
    }
    // The name is set before updateTitle so that the title shows the new file; fileUsed comes
    // last, once the file is the document's own.
    setFileName(fileName, titleName);
    setModified(false);
    updateTitle();
    fileUsed(fileName);
    return true;
}

bool DocumentFrame::writeFile(const std::string& fileName, const std::string& titleName)
{
    // A refusal here returns false without any message box.
    if (!confirmSave(fileName))
        return false;
    // writeDocument runs on the stream that saveFileWith provides.
    const FileResult result = saveFileWith(fileName, [this](std::ostream& out) { return writeDocument(out); });
    if (result != FileResult::Done)
        showFileMessage(saveFailureMessage(result), kFileWriteErrorTitle, fileName, result);
    // A file complete in its place is saved, and said to be less safe than
    // usual.
    if (result != FileResult::Done && result != FileResult::SavedNotFlushed)
        return false;
    setFileName(fileName, titleName);
    setModified(false);
    // documentSaved runs while the flag is already clear and before the title is updated.
    documentSaved();
    updateTitle();
    fileUsed(fileName);
    return true;
}

void DocumentFrame::closeEvent(QCloseEvent* event)
{
    // Accepting lets the window close; ignoring keeps it open with the document as it was.
    if (querySave())
        event->accept();
    else
        event->ignore();
}

} // namespace kestrel::ui
