// The main window's document handling, independent of what the document
// holds: the file name, the modified flag, the save question, the File
// commands New, Open, Save, Save As and Exit, the close request, and the
// opening, reading, writing and closing of document files with their error
// messages. It reaches the document only through its hooks.
#pragma once

#include "Platform.h"

#include <QMainWindow>

#include <iosfwd>
#include <string>

namespace kestrel::ui {

class DocumentFrame : public QMainWindow {
    Q_OBJECT

public:
    explicit DocumentFrame(Platform& platform, std::string initialFileName = {}, QWidget* parent = nullptr);
    ~DocumentFrame() override;

    bool modified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }
    // The file as it is opened and written (a path of the file system).
    const std::string& fileName() const { return fileName_; }
    // The file's name as the title shows it: the name chosen in a dialog
    // without its folder, or a name given as it was given.
    const std::string& titleName() const { return titleName_; }
    bool binaryMode() const { return binaryMode_; }

    Platform& platform() const { return platform_; }

    // Asks whether to save a modified document. False means: abandon the
    // operation that asked.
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
    // Reads the document from the stream; false when reading failed.
    virtual bool readDocument(std::istream& in);
    // Writes the document to the stream; false when writing failed.
    virtual bool writeDocument(std::ostream& out);
    virtual void fillOpenDialogParams(FileDialogParams& params);
    virtual void fillSaveDialogParams(FileDialogParams& params);

    void setFileName(std::string fileName, std::string titleName);
    // Reads fileName into the document and reports failures.
    bool readFile();
    // Writes the document to fileName and reports failures. The old file is
    // replaced only once the whole document is written and flushed, so a
    // failed save leaves it as it was.
    bool writeFile();

    // The close request: allowed only when querySave agrees.
    void closeEvent(QCloseEvent* event) override;

    MessageAnswer showMessage(const std::string& text, const std::string& title,
                              MessageButtons buttons = MessageButtons::Ok,
                              MessageIcon icon = MessageIcon::Exclamation);

private:
    // Shows the dialog; on OK the chosen file becomes fileName.
    bool chooseFileName(FileDialogKind kind, const FileDialogParams& params);

    Platform& platform_;
    bool modified_ = false;
    std::string fileName_;
    std::string titleName_;
    bool binaryMode_ = false;
};

} // namespace kestrel::ui
