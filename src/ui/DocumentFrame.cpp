#include "DocumentFrame.h"

#include "ui/dialogs/Latin1.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

#include <fstream>
#include <sstream>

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

void DocumentFrame::fillOpenDialogParams(FileDialogParams&)
{
}

void DocumentFrame::fillSaveDialogParams(FileDialogParams&)
{
}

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
    case MessageAnswer::Cancel:
        return false;
    case MessageAnswer::Yes:
        onFileSave();
        return !modified_;
    default:
        modified_ = false;
        return true;
    }
}

void DocumentFrame::onFileNew()
{
    if (!querySave())
        return;
    setFileName({}, {});
    modified_ = false;
    newDocument();
}

bool DocumentFrame::chooseFileName(FileDialogKind kind, const FileDialogParams& params)
{
    binaryMode_ = params.binaryMode;
    repaint();
    const std::optional<std::string> chosen = platform_.chooseFile(this, kind, params);
    if (!chosen)
        return false;
    repaint();
    setFileName(*chosen, fileNameFromQString(QFileInfo(fileNameToQString(*chosen)).fileName()));
    return true;
}

void DocumentFrame::onFileOpen()
{
    if (!querySave())
        return;
    FileDialogParams params;
    fillOpenDialogParams(params);
    if (chooseFileName(FileDialogKind::Open, params))
        readFile();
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
    if (chooseFileName(FileDialogKind::Save, params))
        writeFile();
}

void DocumentFrame::onFileExit()
{
    QTimer::singleShot(0, this, &QWidget::close);
}

bool DocumentFrame::readFile()
{
    std::ifstream in(fileName_, binaryMode_ ? std::ios::in | std::ios::binary : std::ios::in);
    if (!in.is_open()) {
        showMessage("Unable to open file", "File Read Error");
        return false;
    }
    if (!readDocument(in)) {
        showMessage("Error reading file", "File Read Error");
        return false;
    }
    modified_ = false;
    return true;
}

bool DocumentFrame::writeFile()
{
    // The document goes to a temporary file beside the target, which replaces
    // the target only after everything was written and flushed.
    QSaveFile file(fileNameToQString(fileName_));
    if (!file.open(QIODevice::WriteOnly)) {
        showMessage("Unable to open file", "File Write Error");
        return false;
    }
    std::ostringstream buffer(binaryMode_ ? std::ios::out | std::ios::binary : std::ios::out);
    if (!writeDocument(buffer)) {
        file.cancelWriting();
        showMessage("Error writing file", "File Write Error");
        return false;
    }
    const std::string bytes = std::move(buffer).str();
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        file.cancelWriting();
        showMessage("Error writing file", "File Write Error");
        return false;
    }
    if (!file.commit()) {
        showMessage("Error closing file", "File Write Error");
        return false;
    }
    modified_ = false;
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
