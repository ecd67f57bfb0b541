/*
 * Tests the editor frame's file commands: New, Open, Append, Save, Save As, Exit, recent files and
 * the startup file. A scripted platform takes the answers for file dialogs and message boxes from
 * lists the test fills, and it records each dialog, message and detail text shown. Documents live
 * as files in a temporary folder. Each test then checks the document, file name, title, modified
 * flag, filter date and tree together, so a failed read or write must leave all of them unchanged.
 * Other tests make the save fail on purpose, either through a frame whose writer fails or through
 * an injected failing save step.
 */
#include "support/EditorTestSupport.h"
#include "support/FailingSaveStep.h"
#include "support/PosixFiles.h"

#include "ui/CommandToolBar.h"
#include "ui/CreatedTree.h"
#include "ui/DocumentFrame.h"

#include "model/CreatedList.h"
#include "model/DocumentFile.h"
#include "model/FileMessages.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTest>

#include <functional>
#include <optional>
#include <ostream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace kestrel::ui {
namespace {

using test::ScriptedPlatform;
using Message = ScriptedPlatform::Message;

// The fixed part of every window title, followed by " - " and the document's name.
const std::string kTitle = "Kestrelmoor Organization Editor";

// The title as the window shows it: "[*]" stands for the modified flag.
std::string title(const QWidget& window)
{
    // For example, "… - saved.org[*]" becomes "… - saved.org*" when modified, or "… - saved.org"
    // when not.
    QString shown = window.windowTitle();
    shown.replace(QStringLiteral("[*]"), window.isWindowModified() ? QStringLiteral("*") : QString());
    return shown.toStdString();
}

class FileCommandsTest : public test::EditorTest {
protected:
    // A named, unmodified document read from a saved file.
    std::unique_ptr<EditorFrame> openedFrame(const std::string& name = "saved.org")
    {
        // Queues the file's path for the open dialog, opens it, then clears the records so each
        // test sees only its own messages and dialogs.
        files.write(name, test::kSavedOrg);
        auto frame = makeFrame();
        platform.files.emplace_back(file(name));
        frame->onFileOpen();
        platform.messages.clear();
        platform.fileDialogs.clear();
        return frame;
    }
};

TEST_F(FileCommandsTest, WithoutChangesNothingIsAsked)
{
    auto frame = makeFrame();
    frame->onFileNew();
    // The open dialog is cancelled. With no changes, neither New nor this open asks to save.
    platform.files.emplace_back(std::nullopt);
    frame->onFileOpen();
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(title(*frame), kTitle + " - Untitled");
}

TEST_F(FileCommandsTest, OpenShowsTheDocumentItsDateAndItsName)
{
    files.write("saved.org", test::kSavedOrg);
    auto frame = makeFrame();
    platform.files.emplace_back(file("saved.org"));
    frame->onFileOpen();
    ASSERT_EQ(platform.fileDialogs.size(), 1u);
    const FileDialogParams& params = platform.fileDialogs[0].params;
    EXPECT_EQ(platform.fileDialogs[0].kind, FileDialogKind::Open);
    EXPECT_EQ(params.flags, FileDialogParams::kFileMustExist);
    EXPECT_EQ(params.filter, "Org Files (*.org)|*.org|");
    EXPECT_EQ(params.defaultExtension, "org");
    EXPECT_EQ(params.initialFileName, "*.org");

    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(title(*frame), kTitle + " - saved.org");
    EXPECT_EQ(frame->windowFilePath().toStdString(), file("saved.org"));
    EXPECT_FALSE(frame->modified());
    EXPECT_EQ(frame->document().items().size(), 2u);
    // The saved file's date of month 6, year 67 shows in the combos as June 1967. The tree's root
    // has one row per item.
    EXPECT_EQ(frame->filterDate(), (MonthYear{6, 67}));
    EXPECT_EQ(frame->toolBar().monthCombo()->currentText(), QStringLiteral("June"));
    EXPECT_EQ(frame->toolBar().yearCombo()->currentText(), QStringLiteral("1967"));
    EXPECT_EQ(frame->createdTree().model()->rowCount(frame->createdTree().model()->index(0, 0)), 2);
}

// Open is all or nothing: a file that cannot be read completely leaves the
// document, its name, its title and its modified flag as they were.
TEST_F(FileCommandsTest, AFailedOpenKeepsTheDocumentAndItsName)
{
    struct Case {
        const char* content; // null: no such file
        const char* shown;
        const char* reason; // below the file's path
    };
    // A missing file reports the system's reason on the line below the path. Each readable case,
    // the empty file included, fails while being read, and its detail text is the path alone.
    const Case cases[] = {
        {nullptr, "File Read Error: Unable to open file", "\nNo such file or directory"},
        {"1\n0\n6 48\nP22101 0 6 A\nP22101 x\n", "File Read Error: Error reading file", ""},
        {"2\n5\n6 67\nP22101 0 6 A\n", "File Read Error: Error reading file", ""},
        {"P22101 0 6 A\n", "File Read Error: Error reading file", ""},
        {"", "File Read Error: Error reading file", ""},
    };
    auto frame = openedFrame();
    // Every case runs twice. When modified, the save question comes first and is answered No.
    for (const bool modified : {false, true}) {
        for (const Case& c : cases) {
            if (c.content != nullptr)
                files.write("case.org", c.content);
            else
                std::filesystem::remove(files / "case.org");
            frame->setModified(modified);
            if (modified)
                platform.answers.push_back(MessageAnswer::No);
            platform.files.emplace_back(file("case.org"));
            frame->onFileOpen();
            std::vector<std::string> expected{c.shown};
            if (modified)
                expected.insert(expected.begin(), "File Has Changed: Do you want to save the current file?");
            EXPECT_EQ(platform.shown(), expected) << (c.content ? c.content : "(missing)");
            EXPECT_EQ(platform.messages.back().icon, MessageIcon::Exclamation);
            // The detail text is the failing file's path followed by its reason.
            EXPECT_EQ(platform.details.back(), file("case.org") + c.reason);
            EXPECT_EQ(frame->document().items().size(), 2u);
            EXPECT_EQ(frame->fileName(), file("saved.org"));
            EXPECT_EQ(title(*frame), kTitle + " - saved.org" + (modified ? "*" : ""));
            EXPECT_EQ(frame->filterDate(), (MonthYear{6, 67}));
            // The changes stay until something replaces the document.
            EXPECT_EQ(frame->modified(), modified);
            platform.messages.clear();
        }
    }

    // A folder is refused before anything is read.
    frame->setModified(false);
    // The temporary folder itself is chosen as the file to open.
    platform.files.emplace_back(files.path().string());
    frame->onFileOpen();
    EXPECT_EQ(platform.shown(), (std::vector<std::string>{"File Read Error: Unable to open file"}));
    EXPECT_EQ(platform.details.back(), files.path().string() + "\nis a directory");
    EXPECT_EQ(frame->fileName(), file("saved.org"));

    // Save still writes the document's own file.
    frame->document().takeItem(frame->document().items().size() - 1);
    frame->onFileSave();
    EXPECT_EQ(files.read("saved.org").find("Independent"), std::string::npos);
}

// Answering No to the save question lets the changes go only once something
// has replaced the document; until then they stay, with the "*", and Quit
// asks about them again.
TEST_F(FileCommandsTest, AnsweringNoLosesTheChangesOnlyOnceTheDocumentIsReplaced)
{
    files.write("more.org", "1\n1\n6 67\nP22101 0 5 Appended\n");
    files.write("broken.org", "1\n0\n6 67\nP22101 x\n");
    struct Case {
        const char* path;
        std::function<void(EditorFrame&)> command;
        bool replaced;
    };
    // Builds a command that queues the chosen path, or a cancel if it is empty, and then runs
    // Open.
    const auto open = [this](const std::optional<std::string>& chosen) {
        return [this, chosen](EditorFrame& frame) {
            platform.files.push_back(chosen);
            frame.onFileOpen();
        };
    };
    // replaced is true only for commands that actually load a new document, and only then may the
    // unsaved changes go.
    const Case cases[] = {
        {"New", [](EditorFrame& frame) { frame.onFileNew(); }, true},
        {"Open cancelled", open(std::nullopt), false},
        {"Open of a broken file", open(file("broken.org")), false},
        {"Open of a missing file", open(file("missing.org")), false},
        {"Open read", open(file("more.org")), true},
        {"Recent file broken", [this](EditorFrame& frame) { frame.openRecentFile(file("broken.org")); }, false},
        {"Recent file missing", [this](EditorFrame& frame) { frame.openRecentFile(file("missing.org")); }, false},
        {"Recent file read", [this](EditorFrame& frame) { frame.openRecentFile(file("more.org")); }, true},
    };
    for (const Case& c : cases) {
        auto frame = openedFrame();
        // A real edit, through the history.
        platform.files.emplace_back(file("more.org"));
        // Appending more.org is a real edit that sets the modified flag.
        frame->onFileAppend();
        ASSERT_TRUE(frame->modified()) << c.path;
        const std::size_t items = frame->document().items().size();

        // This No answers the save question asked by the command.
        platform.answers.push_back(MessageAnswer::No);
        c.command(*frame);
        EXPECT_EQ(platform.messages.at(0).title, "File Has Changed") << c.path;
        EXPECT_EQ(frame->modified(), !c.replaced) << c.path;
        // The title's trailing "*" follows the modified flag.
        EXPECT_EQ(title(*frame).back() == '*', !c.replaced) << c.path;
        if (!c.replaced) {
            EXPECT_EQ(frame->document().items().size(), items) << c.path;
        }

        // Quit asks again while the changes are there.
        platform.messages.clear();
        if (!c.replaced) {
            // While the changes remain, Quit asks again: Cancel keeps the window open, and the
            // queued No then lets it close.
            platform.answers.push_back(MessageAnswer::Cancel);
            EXPECT_FALSE(frame->close()) << c.path;
            EXPECT_EQ(platform.messages.size(), 1u) << c.path;
            platform.answers.push_back(MessageAnswer::No);
        }
        EXPECT_TRUE(frame->close()) << c.path;
        // No answer may be left over, so a replaced document must close without asking.
        EXPECT_TRUE(platform.answers.empty()) << c.path;
        platform.messages.clear();
        platform.fileDialogs.clear();
    }
}

// Open, Append and the startup file take only regular files up to the size
// limit: a pipe is refused at once with the message of a file that cannot be
// opened, a larger file with its own; the document stays as it was.
TEST_F(FileCommandsTest, PipesAndFilesOverTheLimitAreRefusedAtOnce)
{
    // Skips the test on systems without named pipes.
    KESTREL_POSIX_ONLY("named pipes");
    ASSERT_EQ(test::makeFifo(file("pipe.org")), 0);
    files.write("huge.org", test::kSavedOrg);
    // One byte over the size limit.
    std::filesystem::resize_file(files / "huge.org", kMaxDocumentFileSize + 1);
    struct Case {
        const char* name;
        const char* open;
        const char* append;
        const char* startup;
    };
    // For each file, the messages expected from Open, Append and the startup file. A pipe gets the
    // messages of a file that cannot be opened.
    const Case cases[] = {
        {"pipe.org", "File Read Error: Unable to open file", "Open Error: Error opening file",
         "Open Error: Error opening file"},
        {"huge.org", "File Read Error: File too large (over 256 MB)", "Append Error: File too large (over 256 MB)",
         "Open Error: File too large (over 256 MB)"},
    };
    for (const Case& c : cases) {
        auto frame = openedFrame();
        platform.files.emplace_back(file(c.name));
        frame->onFileOpen();
        platform.files.emplace_back(file(c.name));
        frame->onFileAppend();
        EXPECT_EQ(platform.shown(), (std::vector<std::string>{c.open, c.append})) << c.name;
        EXPECT_EQ(frame->document().items().size(), 2u) << c.name;
        EXPECT_EQ(frame->fileName(), file("saved.org")) << c.name;

        platform.messages.clear();
        // A frame built with the file as its startup path. Opening it must leave the document
        // empty.
        auto started = makeFrame(file(c.name));
        started->openStartupFile();
        EXPECT_EQ(platform.shown(), (std::vector<std::string>{c.startup})) << c.name;
        EXPECT_TRUE(started->document().items().empty()) << c.name;
        platform.messages.clear();
    }
}

TEST_F(FileCommandsTest, CancellingTheSaveAsOfTheSaveQuestionKeepsTheWindowOpen)
{
    auto frame = makeFrame();
    frame->setModified(true);
    // Yes on an untitled document asks for a name, and that dialog is cancelled. The window stays
    // open and the changes are kept.
    platform.answers.push_back(MessageAnswer::Yes);
    platform.files.emplace_back(std::nullopt);
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->modified());
    ASSERT_EQ(platform.fileDialogs.size(), 1u);
    EXPECT_EQ(platform.fileDialogs[0].kind, FileDialogKind::Save);

    // Cancel on the question keeps the window open, while No lets it close.
    platform.answers.push_back(MessageAnswer::Cancel);
    EXPECT_FALSE(frame->close());
    platform.answers.push_back(MessageAnswer::No);
    EXPECT_TRUE(frame->close());
}

TEST_F(FileCommandsTest, SaveAsWritesTheFileAndNamesTheWindow)
{
    auto frame = openedFrame();
    platform.files.emplace_back(file("first.org"));
    frame->setModified(true);
    frame->onFileSaveAs();
    ASSERT_EQ(platform.fileDialogs.size(), 1u);
    // Save As asks before overwriting, unlike Open, which requires the file to exist.
    EXPECT_EQ(platform.fileDialogs[0].params.flags, FileDialogParams::kOverwritePrompt);
    EXPECT_EQ(platform.fileDialogs[0].params.initialFileName, "main.org");
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(files.read("first.org"), test::kSavedOrg);
    EXPECT_EQ(title(*frame), kTitle + " - first.org");
    EXPECT_FALSE(frame->modified());

    // Save writes to the same file without asking.
    frame->document().takeItem(frame->document().items().size() - 1);
    frame->setModified(true);
    frame->onFileSave();
    EXPECT_EQ(platform.fileDialogs.size(), 1u);
    EXPECT_EQ(files.read("first.org").find("Independent"), std::string::npos);
    EXPECT_FALSE(frame->modified());

    // Ctrl+Shift+S is Save As, on every desktop.
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    frame->activateWindow();
    platform.files.emplace_back(std::nullopt);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : frame.get(), Qt::Key_S,
                    Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(platform.fileDialogs.size(), 2u);
    EXPECT_EQ(platform.fileDialogs[1].params.title, "Save As");
}

TEST_F(FileCommandsTest, AFailedSaveKeepsTheChangesAndStopsNew)
{
    auto frame = openedFrame();
    frame->setModified(true);
    // The folder does not exist, so opening the file fails and the system's reason is shown below
    // the path.
    platform.files.emplace_back(file("no-such-folder/first.org"));
    frame->onFileSaveAs();
    EXPECT_EQ(platform.shown(), (std::vector<std::string>{"File Write Error: Unable to open file"}));
    EXPECT_EQ(platform.details.back(), file("no-such-folder/first.org") + "\nNo such file or directory");
    EXPECT_TRUE(frame->modified());
    // Save As takes the new name only when the file was written; the title
    // still shows the unsaved changes.
    EXPECT_EQ(title(*frame), kTitle + " - saved.org*");
    EXPECT_EQ(frame->fileName(), file("saved.org"));

    // A folder now stands where the document's file was.
    std::filesystem::remove(files / "saved.org");
    std::filesystem::create_directory(files / "saved.org");
    platform.messages.clear();
    platform.answers.push_back(MessageAnswer::Yes);
    frame->onFileNew();
    EXPECT_EQ(platform.shown(), (std::vector<std::string>{"File Has Changed: Do you want to save the current file?",
                                                          "File Write Error: Unable to open file"}));
    EXPECT_EQ(frame->document().items().size(), 2u);
    EXPECT_TRUE(frame->modified());
}

TEST_F(FileCommandsTest, NewEmptiesTheDocumentAndResetsTheFilter)
{
    auto frame = openedFrame();
    frame->onFileNew();
    EXPECT_TRUE(frame->document().items().empty());
    EXPECT_EQ(frame->fileName(), "");
    EXPECT_EQ(title(*frame), kTitle + " - Untitled");
    EXPECT_TRUE(frame->windowFilePath().isEmpty());
    // An untitled document shows its changes too.
    frame->setModified(true);
    EXPECT_EQ(title(*frame), kTitle + " - Untitled*");
    frame->setModified(false);
    // New resets the filter to month 6, year 48, and the year combo shows 1948.
    EXPECT_EQ(frame->filterDate(), (MonthYear{6, 48}));
    EXPECT_EQ(frame->toolBar().yearCombo()->currentText(), QStringLiteral("1948"));
    EXPECT_EQ(frame->createdTree().model()->rowCount(frame->createdTree().model()->index(0, 0)), 0);
}

TEST_F(FileCommandsTest, AppendAddsTheItemsWithNewNumbersAndKeepsTheRest)
{
    auto frame = openedFrame();
    // Two items are appended after the two already there and numbered 4 and 5. The filter date
    // stays at month 6, year 67, not the file's.
    files.write("more.org", "1\n9\n1 73\nP22101 0 5 Appended\nP22101 1 5 Also\n");
    platform.files.emplace_back(file("more.org"));
    frame->onFileAppend();
    ASSERT_EQ(platform.fileDialogs.size(), 1u);
    EXPECT_EQ(platform.fileDialogs[0].kind, FileDialogKind::Open);
    EXPECT_EQ(platform.fileDialogs[0].params.initialFileName, "");
    EXPECT_TRUE(platform.messages.empty());
    const CreatedList& document = frame->document();
    ASSERT_EQ(document.items().size(), 4u);
    EXPECT_EQ(document.items()[2]->name, "Appended");
    EXPECT_EQ(document.items()[2]->serialNumber, 4);
    EXPECT_EQ(document.items()[3]->serialNumber, 5);
    EXPECT_TRUE(frame->modified());
    EXPECT_EQ(frame->filterDate(), (MonthYear{6, 67}));
    EXPECT_EQ(title(*frame), kTitle + " - saved.org*");
    EXPECT_EQ(frame->createdTree().model()->rowCount(frame->createdTree().model()->index(0, 0)), 4);

    // A cancelled Append shows nothing. A missing file shows one "Open Error" box with no icon.
    platform.files.emplace_back(std::nullopt);
    frame->onFileAppend();
    platform.files.emplace_back(file("missing.org"));
    frame->onFileAppend();
    EXPECT_EQ(platform.messages,
              (std::vector<Message>{{"Error opening file", "Open Error", MessageButtons::Ok, MessageIcon::None}}));
    EXPECT_EQ(document.items().size(), 4u);
}

// Append is all or nothing: a file with a broken line anywhere, or of another
// version, appends nothing and leaves the modified flag alone.
TEST_F(FileCommandsTest, AppendOfABrokenFileAppendsNothing)
{
    auto frame = openedFrame();
    files.write("broken.org", "1\n9\n1 73\nP22101 0 5 Appended\nP22101 1 5 Also\nP22101 x broken\n");
    // This file is well-formed, but its first line differs from the other files.
    files.write("version.org", "3\n9\n1 73\nP22101 0 5 Appended\n");
    for (const char* name : {"broken.org", "version.org"}) {
        platform.files.emplace_back(file(name));
        frame->onFileAppend();
        EXPECT_EQ(platform.messages, (std::vector<Message>{{"Error reading file", "Append Error", MessageButtons::Ok,
                                                            MessageIcon::Exclamation}}))
            << name;
        EXPECT_EQ(frame->document().items().size(), 2u);
        EXPECT_EQ(frame->createdTree().model()->rowCount(frame->createdTree().model()->index(0, 0)), 2);
        EXPECT_FALSE(frame->modified());
        platform.messages.clear();
    }
    // Saving writes back exactly the original file, so nothing from the failed appends slipped
    // into the document.
    frame->onFileSave();
    EXPECT_EQ(files.read("saved.org"), test::kSavedOrg);
}

TEST_F(FileCommandsTest, ExitClosesTheWindowThroughTheSaveQuestion)
{
    auto frame = makeFrame();
    frame->show();
    frame->setModified(true);
    platform.answers.push_back(MessageAnswer::Cancel);
    frame->onFileExit();
    // Pending events are processed before visibility is checked, so a close that arrives through
    // the event queue counts too.
    QApplication::processEvents();
    EXPECT_TRUE(frame->isVisible());
    platform.answers.push_back(MessageAnswer::No);
    frame->onFileExit();
    QApplication::processEvents();
    EXPECT_FALSE(frame->isVisible());
}

// A frame whose document fails halfway through writing.
class FailingFrame : public DocumentFrame {
public:
    using DocumentFrame::DocumentFrame;
    using DocumentFrame::setFileName;
    using DocumentFrame::writeFile;

protected:
    // Does nothing, so the frame can be built without a document of its own.
    void newDocument() override {}
    // Writes part of the output and then reports failure, as a writer that breaks midway would.
    bool writeDocument(std::ostream& out) override
    {
        out << "half a document";
        return false;
    }
};

TEST(AtomicSave, AFailedWriteLeavesTheOldFileByteForByte)
{
    test::TempDir folder;
    // Line ends of "\r\n" make the byte-for-byte check sensitive to any rewrite of the file.
    const std::string old = "1\r\n0\r\n6 48\r\nP22101 0 6 Keep me\r\n";
    folder.write("keep.org", old);
    test::ScriptedPlatform platform;
    FailingFrame frame(platform);
    frame.setFileName((folder / "keep.org").string(), "keep.org");
    frame.setModified(true);
    EXPECT_FALSE(frame.writeFile());
    EXPECT_EQ(platform.shown(), (std::vector<std::string>{"File Write Error: Error writing file"}));
    // The document's writer failed, not the system: the path alone.
    EXPECT_EQ(platform.details.back(), (folder / "keep.org").string());
    EXPECT_EQ(folder.read("keep.org"), old);
    EXPECT_TRUE(frame.modified());
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// A folder that cannot be flushed after the save is reported; the file is
// saved all the same, and the document with it.
TEST_F(FileCommandsTest, AFolderThatCannotBeFlushedIsReportedAfterASave)
{
    auto frame = openedFrame();
    frame->document().takeItem(frame->document().items().size() - 1);
    frame->setModified(true);
    {
        // The failure applies only inside this block, so later checks and the fixture's cleanup
        // run normally.
        const test::FailingSaveStep failing(test::SaveStep::FlushFolder);
        frame->onFileSave();
    }
    EXPECT_EQ(platform.shown(), (std::vector<std::string>{std::string("File Write Error: ") + kSavedNotFlushedText}));
    EXPECT_EQ(platform.details.back(), file("saved.org") + "\nInput/output error");
    // The file was written, so the document counts as saved even though a failure is reported.
    EXPECT_FALSE(frame->modified());
    EXPECT_EQ(files.read("saved.org").find("Independent"), std::string::npos);
}

// The box of a full disk keeps its text and names the file and the reason.
TEST_F(FileCommandsTest, AFullDiskIsNamedBelowTheMessage)
{
    auto frame = openedFrame();
    frame->setModified(true);
    {
        // The write step fails with ENOSPC. The detail text shows the system's message for that
        // code.
        const test::FailingSaveStep failing(test::SaveStep::Write, ENOSPC);
        frame->onFileSave();
    }
    EXPECT_EQ(platform.shown(), (std::vector<std::string>{"File Write Error: Error writing file"}));
    EXPECT_EQ(platform.details.back(), file("saved.org") + "\nNo space left on device");
    EXPECT_TRUE(frame->modified());
}

TEST_F(FileCommandsTest, SavingKeepsTheFilesPermissions)
{
    auto frame = openedFrame();
    const auto path = files / "saved.org";
    // Permissions narrower than the defaults, which the saved file must keep.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write
                                           | std::filesystem::perms::group_read);
    frame->onFileSave();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms::owner_read
                                                               | std::filesystem::perms::owner_write
                                                               | std::filesystem::perms::group_read);
    // The content round-trips unchanged.
    EXPECT_EQ(files.read("saved.org"), test::kSavedOrg);
}

} // namespace
} // namespace kestrel::ui
