// The main window's document handling, independent of what the document
// holds: the file name, the modified flag, the save question, the File
// commands New, Open, Save, Save As and Exit, the close request, and the
// reading and saving of document files with their error messages. It reaches
// the document only through its hooks. A file becomes the document's file
// only once it was read or saved completely, so the title and the target of
// Save always agree.
#pragma once

#include "ui/Platform.h"

#include "model/DocumentFile.h"

#include <QMainWindow>

#include <iosfwd>
#include <optional>
#include <string>

namespace kestrel::ui {

class DocumentFrame : public QMainWindow {
    Q_OBJECT

public:
    explicit DocumentFrame(Platform& platform, std::string initialFileName = {}, QWidget* parent = nullptr);
    ~DocumentFrame() override;

    bool modified() const { return modified_; }
    // The flag also shows in the title, where it holds "[*]".
    void setModified(bool modified)
    {
        modified_ = modified;
        setWindowModified(modified);
    }
    // The file as it is opened and written (a path of the file system).
    const std::string& fileName() const { return fileName_; }
    // The file's name as the title shows it: the name chosen in a dialog
    // without its folder, or a name given as it was given.
    const std::string& titleName() const { return titleName_; }

    Platform& platform() const { return platform_; }

    // Asks whether to save a modified document. False means: abandon the
    // operation that asked. True after No leaves the document modified: the
    // operation that asked clears the flag once it has replaced the document.
    virtual bool querySave();

    void onFileNew();
    void onFileOpen();
    void onFileSave();
    void onFileSaveAs();
    // Asks the window to close, as the close box does.
    void onFileExit();

protected:
    // The document becomes empty and is shown.
    virtual void newDocument() = 0;
    // Reads the document from the stream; false when reading failed, with
    // the document then as it was.
    virtual bool readDocument(std::istream& in);
    // Writes the document to the stream; false when writing failed.
    virtual bool writeDocument(std::ostream& out);
    // Asked before the document is saved to the file; false cancels the save.
    virtual bool confirmSave(const std::string& fileName);
    // Shows the file name in the title after it changed.
    virtual void updateTitle();
    // The document was saved: what it holds now is the saved state.
    virtual void documentSaved() {}
    virtual void fillOpenDialogParams(FileDialogParams& params);
    virtual void fillSaveDialogParams(FileDialogParams& params);
    // The file chosen in the Open or the Save As dialog was read or saved
    // completely.
    virtual void fileChosen(FileDialogKind /*kind*/, const std::string& /*fileName*/) {}
    // The file was read or saved completely and is now the document's file.
    virtual void fileUsed(const std::string& /*fileName*/) {}

    void setFileName(std::string fileName, std::string titleName);
    // Reads the file into the document and reports failures; the file read
    // completely becomes the document's file.
    bool readFile(const std::string& fileName, const std::string& titleName);
    // Saves the document to the file and reports failures; the file saved
    // becomes the document's file. The old file is replaced only once the
    // whole document is written and flushed, so a failed save leaves it as it
    // was.
    bool writeFile(const std::string& fileName, const std::string& titleName);
    bool writeFile() { return writeFile(fileName_, titleName_); }

    // The close request: allowed only when querySave agrees.
    void closeEvent(QCloseEvent* event) override;

    MessageAnswer showMessage(const std::string& text, const std::string& title,
                              MessageButtons buttons = MessageButtons::Ok, MessageIcon icon = MessageIcon::Exclamation);
    // A box about the file: the text and, below it, the file's path and the
    // system's reason for the failure when the result carries one.
    void showFileMessage(const std::string& text, const std::string& title, const std::string& fileName,
                         FileResult result, MessageIcon icon = MessageIcon::Exclamation);

private:
    struct ChosenFile {
        std::string fileName;
        std::string titleName;
    };
    // Shows the dialog; the chosen file, or nothing on Cancel.
    std::optional<ChosenFile> chooseFile(FileDialogKind kind, const FileDialogParams& params);

    Platform& platform_;
    bool modified_ = false;
    std::string fileName_;
    std::string titleName_;
};

} // namespace kestrel::ui
