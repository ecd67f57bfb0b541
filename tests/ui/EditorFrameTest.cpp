/*
 * Tests the editor's main window as users see it: its starting parts, how it reports load and file
 * errors, how it opens a startup file, when saving asks first, how dates and selections drive the
 * commands, and how F1, context menus, the toolbar layout and the game relaunch behave. Most tests
 * build a frame with the fixture's makeFrame over the game data folder `data` and the document
 * folder `files`. ScriptedPlatform stands in for the user: it records each message box, help
 * request and started program. It answers message boxes from its `answers` queue in order and file
 * dialogs from its `files` list.
 */
#include "support/EditorTestSupport.h"

#include "ui/AvailableTree.h"
#include "ui/AvailableTreeModel.h"
#include "ui/CommandActions.h"
#include "ui/CommandToolBar.h"
#include "ui/CreatedTree.h"
#include "ui/EditorApp.h"

#include "model/CreatedList.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace kestrel::ui {
namespace {

using test::ScriptedPlatform;
using Message = ScriptedPlatform::Message;

// The `[*]` that each expected title ends with is Qt's placeholder for the window-modified mark,
// so it stays in windowTitle() whether or not the document is modified.
const std::string kTitle = "Kestrelmoor Organization Editor";

// An empty subclass, so these tests share the fixture's platform, folders and makeFrame under
// their own suite name.
class EditorFrameTest : public test::EditorTest {};

TEST_F(EditorFrameTest, StartsWithTheWindowsPartsAndNoMessage)
{
    auto frame = makeFrame();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(frame->windowTitle().toStdString(), kTitle + " - Untitled[*]");
    EXPECT_TRUE(frame->windowFilePath().isEmpty());
    EXPECT_FALSE(frame->windowIcon().isNull());
    ASSERT_NE(frame->statusBar()->findChild<QLabel*>(), nullptr);
    EXPECT_EQ(frame->statusBar()->findChild<QLabel*>()->text(), QStringLiteral("Ready"));
    // Loading the game data writes error.log into the data folder even when nothing failed.
    EXPECT_TRUE(std::filesystem::exists(data / "error.log"));

    QStringList menus;
    for (QAction* menu : frame->menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&Edit", "&View", "&Help"}));
    EXPECT_EQ(frame->toolBar().monthCombo()->currentText(), QStringLiteral("June"));
    EXPECT_EQ(frame->toolBar().yearCombo()->currentText(), QStringLiteral("1948"));
    EXPECT_EQ(frame->toolBar().monthCombo()->count(), 12);
    // The expected default of June 1948 is the same date a fresh document saves as "6 48" in
    // StartupFileErrors.
    EXPECT_EQ(frame->toolBar().yearCombo()->count(), 5);

    const QAbstractItemModel* created = frame->createdTree().model();
    EXPECT_EQ(created->index(0, 0).data().toString(), QStringLiteral("Created Units and Organizations"));
    EXPECT_EQ(frame->availableTree().model()->rowCount(frame->availableTree().treeModel().rootIndex()), 2);
    EXPECT_EQ(frame->actions().action(CommandId::FileSave)->statusTip(), QStringLiteral("Save current organization"));
    EXPECT_EQ(frame->actions().action(CommandId::Lower)->toolTip(), QStringLiteral("Lower Unit/Org"));
}

TEST_F(EditorFrameTest, AFatalLoadingErrorIsShownOnceAndTheEditorGoesOn)
{
    data.write("regiment.oob", "48 6 73 12 R2230001 6 1st Regiment\nxx 6 73 12 B2220001 A Battalion\n");
    auto frame = makeFrame();
    EXPECT_EQ(platform.messages, (std::vector<Message>{{"File regiment.oob: line 2: Invalid unit date range",
                                                        "Data Error", MessageButtons::Ok, MessageIcon::Exclamation}}));
    // Nations fill only on expansion, so this shows that loading went on past the bad file.
    frame->availableTree().expand(frame->availableTree().treeModel().nationIndex(22));
    EXPECT_TRUE(frame->availableTree().treeModel().nationFilled(22));
}

TEST_F(EditorFrameTest, TheStartupFileIsOpenedOnceAfterTheWindowIsShown)
{
    files.write("start.org", test::kSavedOrg);
    // Building the frame with a startup path must not read it yet: the items stay empty until the
    // window is shown.
    auto frame = makeFrame(file("start.org"));
    EXPECT_TRUE(frame->document().items().empty());
    frame->show();
    // qWaitFor runs the event loop, because the open is queued after show rather than done inside
    // it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->document().items().size() == 2u; }));
    // The title names the file, as after Open; the whole path is the window's.
    EXPECT_EQ(frame->windowTitle().toStdString(), kTitle + " - start.org[*]");
    EXPECT_EQ(frame->windowFilePath().toStdString(), file("start.org"));
    EXPECT_FALSE(frame->modified());
    // The filter date is taken from the opened file, not kept at the June 1948 default.
    EXPECT_EQ(frame->filterDate(), (MonthYear{6, 67}));
    EXPECT_TRUE(platform.messages.empty());

    // Hiding and showing again after New must not queue a second open of the startup file.
    frame->hide();
    frame->onFileNew();
    frame->show();
    QApplication::processEvents();
    EXPECT_TRUE(frame->document().items().empty());
}

TEST_F(EditorFrameTest, StartupFileErrors)
{
    // Missing: the document stays empty and unnamed in the title, but Save
    // writes the file under the startup name without a dialog.
    auto missing = makeFrame(file("new.org"));
    // Called directly, so the tests need not show the window to open the startup file.
    missing->openStartupFile();
    EXPECT_EQ(platform.messages, (std::vector<Message>{{"Error opening file", "Open Error", MessageButtons::Ok,
                                                        MessageIcon::Exclamation}}));
    EXPECT_EQ(missing->windowTitle().toStdString(), kTitle + " - Untitled[*]");
    missing->onFileSave();
    EXPECT_TRUE(platform.fileDialogs.empty());
    // A missing startup file still names the document for Save. What is written is the empty
    // default document with CRLF line ends and the default date.
    EXPECT_EQ(files.read("new.org"), "1\r\n0\r\n6 48\r\n");

    // Broken: what was read is shown, named, unmodified.
    platform.messages.clear();
    // The second record fails at "x", so only "Kept" is read and the date "6 56" still applies.
    files.write("broken.org", "1\n0\n6 56\nP22101 0 6 Kept\nP22101 x\n");
    auto broken = makeFrame(file("broken.org"));
    broken->openStartupFile();
    EXPECT_EQ(platform.messages, (std::vector<Message>{{"Error reading map file", "File Read Error", MessageButtons::Ok,
                                                        MessageIcon::Exclamation}}));
    EXPECT_EQ(broken->document().items().size(), 1u);
    EXPECT_EQ(broken->windowTitle().toStdString(), kTitle + " - broken.org[*]");
    EXPECT_EQ(broken->filterDate(), (MonthYear{6, 56}));
    // A partial read leaves the document unmodified, so closing asks no save question.
    EXPECT_FALSE(broken->modified());

    // A file of another version reads as broken, with nothing in it.
    platform.messages.clear();
    // Only the first line differs from a readable file, and it is enough to drop every item.
    files.write("version.org", "2\n0\n6 56\nP22101 0 6 Kept\n");
    auto version = makeFrame(file("version.org"));
    version->openStartupFile();
    EXPECT_EQ(platform.shown(), (std::vector<std::string>{"File Read Error: Error reading map file"}));
    EXPECT_TRUE(version->document().items().empty());
    EXPECT_EQ(version->windowTitle().toStdString(), kTitle + " - version.org[*]");
}

// Saving over a startup file that was read only in part would lose what
// could not be read: the first Save over it asks.
TEST_F(EditorFrameTest, TheFirstSaveOverAPartlyReadStartupFileAsks)
{
    // Two records follow the bad one, so the file on disk holds more than the editor read.
    const std::string brokenText = "1\n1\n6 56\nP22101 0 6 Kept\nP22101 x\nP22101 1 6 Unread\n";
    files.write("broken.org", brokenText);
    auto frame = makeFrame(file("broken.org"));
    frame->openStartupFile();
    platform.messages.clear();
    const Message question{file("broken.org")
                               + " could not be read completely. Saving replaces it with what was "
                                 "read. Save anyway?",
                           "Incomplete File", MessageButtons::YesNo, MessageIcon::Exclamation};

    // No cancels the Save, also the one of the save question.
    frame->setModified(true);
    // One queued answer per message box; No stops the save before anything is written.
    platform.answers = {MessageAnswer::No};
    frame->onFileSave();
    EXPECT_EQ(platform.messages, (std::vector<Message>{question}));
    EXPECT_EQ(files.read("broken.org"), brokenText);
    EXPECT_TRUE(frame->modified());
    // Closing a modified window first asks whether to save (Yes), then asks the incomplete-file
    // question (No), so the close is refused and the file is left as it was.
    platform.answers = {MessageAnswer::Yes, MessageAnswer::No};
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(files.read("broken.org"), brokenText);
    EXPECT_TRUE(frame->modified());
    // Save As of the same file by another name asks as well.
    platform.messages.clear();
    platform.answers = {MessageAnswer::No};
    // The path has an extra "." step but names the same file, so the incomplete-file question must
    // still come up.
    platform.files.emplace_back((files / "." / "broken.org").string());
    frame->onFileSaveAs();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "Incomplete File");
    EXPECT_EQ(files.read("broken.org"), brokenText);
    // Refusing keeps the old file name.
    EXPECT_EQ(frame->fileName(), file("broken.org"));

    // Yes saves what was read; later saves ask nothing.
    platform.messages.clear();
    platform.answers = {MessageAnswer::Yes};
    frame->onFileSave();
    EXPECT_EQ(platform.messages, (std::vector<Message>{question}));
    // After Yes only the readable record remains, rewritten with CRLF line ends.
    EXPECT_EQ(files.read("broken.org"), "1\r\n1\r\n6 56\r\nP22101 0 6 Kept\r\n");
    EXPECT_FALSE(frame->modified());
    frame->onFileSave();
    // Still one message: the question is asked only before the first save that is allowed.
    EXPECT_EQ(platform.messages.size(), 1u);

    // Saving under another name asks nothing; a file read completely neither.
    files.write("broken.org", brokenText);
    auto other = makeFrame(file("broken.org"));
    other->openStartupFile();
    platform.messages.clear();
    // The dialog answers with a different file, so the unread part of broken.org cannot be lost.
    platform.files.emplace_back(file("other.org"));
    other->onFileSaveAs();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(other->fileName(), file("other.org"));
    other->onFileSave();
    // Once saved under another name, later plain saves do not ask either.
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(EditorFrameTest, ChoosingADateRefreshesTheTreeAndMarksTheDocument)
{
    auto frame = makeFrame();
    AvailableTree& tree = frame->availableTree();
    tree.expand(tree.treeModel().nationIndex(22));
    platform.messages.clear();
    QComboBox* year = frame->toolBar().yearCombo();
    QComboBox* month = frame->toolBar().monthCombo();

    // The year already in force changes nothing.
    emit year->activated(0);
    EXPECT_FALSE(frame->modified());

    // setCurrentIndex does not emit activated, so the test emits it by hand as a user pick would.
    year->setCurrentIndex(4);
    emit year->activated(4);
    EXPECT_EQ(frame->filterDate(), (MonthYear{6, 73}));
    EXPECT_EQ(frame->document().date, (MonthYear{6, 73}));
    EXPECT_TRUE(frame->modified());
    const QModelIndex companies = tree.model()->index(1, 0, tree.treeModel().nationIndex(22));
    // Row 1 under nation 22 holds four templates at June 1973. This shows the open nation was
    // refilled for the new date.
    EXPECT_EQ(tree.model()->rowCount(companies), 4);
    EXPECT_TRUE(platform.messages.empty());

    frame->setModified(false);
    // Month combo rows count from January, so row 2 gives month 3 (March).
    month->setCurrentIndex(2);
    emit month->activated(2);
    EXPECT_EQ(frame->filterDate(), (MonthYear{3, 73}));
    EXPECT_EQ(frame->document().date.month, 3);
    EXPECT_TRUE(frame->modified());

    frame->setModified(false);
    // Picking the month already in force leaves the document unmodified.
    emit month->activated(2);
    EXPECT_FALSE(frame->modified());
}

TEST_F(EditorFrameTest, CommandsAreEnabledBySelection)
{
    files.write("saved.org", test::kSavedOrg);
    auto frame = makeFrame();
    // The queued file answers the Open dialog.
    platform.files.emplace_back(file("saved.org"));
    frame->onFileOpen();
    CommandActions& actions = frame->actions();
    const auto enabled = [&](std::initializer_list<CommandId> ids) {
        std::vector<bool> states;
        for (CommandId id : ids)
            states.push_back(actions.action(id)->isEnabled());
        return states;
    };
    const auto addStates = [&] { return enabled({CommandId::AddAuto, CommandId::AddUser}); };
    const auto editStates = [&] {
        std::vector<bool> states;
        for (CommandId id : kEditCommands)
            states.push_back(actions.action(id)->isEnabled());
        return states;
    };
    // The counts match the two add commands and the ten entries of kEditCommands.
    const std::vector<bool> twoOff(2, false), twoOn(2, true), tenOff(10, false), tenOn(10, true);

    EXPECT_EQ(addStates(), twoOff);
    EXPECT_EQ(editStates(), tenOff);
    EXPECT_EQ(enabled({CommandId::FileNew, CommandId::FileExit, CommandId::HelpContents, CommandId::About}),
              std::vector<bool>(4, true));

    AvailableTree& available = frame->availableTree();
    available.expand(available.treeModel().nationIndex(22));
    const QModelIndex folder = available.model()->index(1, 0, available.treeModel().nationIndex(22));
    // A folder row is not a template, so the add commands stay off until a row inside it is
    // chosen.
    available.setCurrentIndex(folder);
    EXPECT_EQ(addStates(), twoOff);
    available.setCurrentIndex(available.model()->index(0, 0, folder));
    EXPECT_EQ(addStates(), twoOn);

    CreatedTree& created = frame->createdTree();
    const QModelIndex root = created.model()->index(0, 0);
    // The root caption row is not an item, so the edit commands stay off.
    created.setCurrentIndex(root);
    EXPECT_EQ(editStates(), tenOff);
    const QModelIndex company = created.model()->index(0, 0, root);
    created.setCurrentIndex(company);
    EXPECT_EQ(editStates(), tenOn);
    const QModelIndex platoon = created.model()->index(0, 0, company);
    const QModelIndex detail = created.model()->index(0, 0, platoon);
    EXPECT_EQ(detail.data().toString(), QStringLiteral("Rifle Platoon (6)"));
    // A detail row under a platoon is not an editable item either; its platoon above it is.
    created.setCurrentIndex(detail);
    EXPECT_EQ(editStates(), tenOff);
    created.setCurrentIndex(platoon);
    EXPECT_EQ(editStates(), tenOn);

    // A new document takes the selection away with the items.
    frame->onFileNew();
    EXPECT_EQ(editStates(), tenOff);
}

TEST_F(EditorFrameTest, F1AnywhereInTheWindowAsksForTheHelpContents)
{
    auto frame = makeFrame();
    frame->show();
    // Window shortcuts fire only in the active window, so the test waits for activation before
    // sending F1.
    QApplication::setActiveWindow(frame.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    frame->createdTree().setFocus();
    // The key goes to the created tree, which has focus, so this checks that F1 reaches the
    // window-wide help command from a child widget.
    QTest::keyClick(&frame->createdTree(), Qt::Key_F1);
    EXPECT_EQ(platform.helpRequests, std::vector<std::string>{"contents"});
}

// Right-clicks the tree's viewport at the point through the window, as the
// window system delivers it, so that the press also brings the context-menu
// request; then runs `inMenu` on the menu from inside its own loop and closes
// it. Returns the menu's captions.
QStringList rightClick(EditorFrame& frame, QTreeView& tree, const QPoint& point,
                       const std::function<void(QWidget& menu)>& inMenu = {})
{
    QStringList shownMenu;
    // Showing a context menu runs a nested event loop that does not return until the menu closes,
    // so a timer is the way to read and close the menu from inside that loop.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            for (QAction* action : popup->actions())
                shownMenu << action->text();
            if (inMenu)
                inMenu(*popup);
            // Closing the popup ends the nested loop and lets mouseClick return.
            popup->close();
        }
    });
    poll.start(5);
    // Clicking through the QWindow, in frame coordinates, makes Qt deliver the press and the
    // context-menu event as it does for real input. A click sent straight to the viewport would
    // not.
    QTest::mouseClick(frame.windowHandle(), Qt::RightButton, {}, tree.viewport()->mapTo(&frame, point));
    // The one-second limit keeps a menu that never opened from hanging the test.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shownMenu.isEmpty(); }, 1000));
    poll.stop();
    return shownMenu;
}

TEST_F(EditorFrameTest, ARightClickSelectsTheItemUnderThePointerBeforeTheMenuOpens)
{
    files.write("saved.org", test::kSavedOrg);
    auto frame = makeFrame();
    platform.files.emplace_back(file("saved.org"));
    frame->onFileOpen();
    frame->resize(800, 600);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    CreatedTree& tree = frame->createdTree();
    const QModelIndex root = tree.model()->index(0, 0);
    const QModelIndex first = tree.model()->index(0, 0, root);
    const QModelIndex second = tree.model()->index(1, 0, root);
    tree.setCurrentIndex(second);

    // Delete from the menu of the first item deletes the first item.
    QAction* remove = frame->actions().action(CommandId::Delete);
    // Answers the deletion confirmation that the menu's Delete shows.
    platform.answers.push_back(MessageAnswer::Ok);
    const QStringList shownMenu = rightClick(*frame, tree, tree.visualRect(first).center(), [&](QWidget& menu) {
        // Runs while the menu is open, so it proves the right-click moved the selection from the
        // second item to the first before the menu appeared.
        EXPECT_EQ(tree.selectedCreatedItem(), frame->document().items()[0].get());
        EXPECT_TRUE(remove->isEnabled());
        EXPECT_TRUE(menu.actions().contains(remove));
        remove->trigger();
    });
    // The ten edit commands, the four clipboard commands, then Expand and
    // Collapse Subtree, each group after a separator.
    EXPECT_EQ(shownMenu.size(), 18);
    EXPECT_EQ(shownMenu.value(0), QStringLiteral("&Rename Unit or Organization"));
    EXPECT_EQ(shownMenu.mid(11, 4), (QStringList{QStringLiteral("Cu&t"), QStringLiteral("&Copy"),
                                                 QStringLiteral("&Paste"), QStringLiteral("D&uplicate")}));
    EXPECT_EQ(shownMenu.value(16), QStringLiteral("E&xpand Subtree"));
    EXPECT_EQ(shownMenu.value(17), QStringLiteral("C&ollapse Subtree"));
    ASSERT_EQ(platform.messages.size(), 1u);
    // The confirmation names the item being deleted.
    EXPECT_NE(platform.messages[0].text.find("1st Company"), std::string::npos);
    ASSERT_EQ(frame->document().items().size(), 1u);
    EXPECT_EQ(frame->document().items()[0]->name, "Independent Platoon");

    // On empty space the selection stays.
    const QModelIndex remaining = tree.model()->index(0, 0, root);
    tree.setCurrentIndex(remaining);
    // Five pixels above the viewport's bottom, below the last row, as the next assertion checks.
    const QPoint below(10, tree.viewport()->height() - 5);
    ASSERT_FALSE(tree.indexAt(below).isValid());
    EXPECT_EQ(rightClick(*frame, tree, below).size(), 18);
    EXPECT_EQ(tree.selectedCreatedItem(), frame->document().items()[0].get());

    // The same in the Available tree.
    AvailableTree& available = frame->availableTree();
    // Nation 23 is not selected before the click; nation 22 is.
    const QModelIndex egypt = available.treeModel().nationIndex(23);
    available.setCurrentIndex(available.treeModel().nationIndex(22));
    const QStringList availableMenu = rightClick(*frame, available, available.visualRect(egypt).center());
    // The available tree's menu has only two entries, unlike the created tree's eighteen.
    EXPECT_EQ(availableMenu.size(), 2);
    EXPECT_EQ(available.currentIndex(), egypt);
    EXPECT_TRUE(available.selectionModel()->isSelected(egypt));
}

TEST_F(EditorFrameTest, TheToolbarWrapsOnANarrowWindowWithoutHidingControls)
{
    auto frame = makeFrame();
    frame->resize(1000, 600);
    frame->show();
    CommandToolBar& toolBar = frame->toolBar();
    // Layout is deferred, so the row count is polled rather than read straight after resize.
    EXPECT_TRUE(QTest::qWaitFor([&] { return toolBar.rowCount() == 1; }));
    const int oneRow = toolBar.height();

    frame->resize(260, 600);
    // At a width of 260 the controls need three rows, and the toolbar grows taller to hold them.
    EXPECT_TRUE(QTest::qWaitFor([&] { return toolBar.rowCount() == 3; }));
    EXPECT_GT(toolBar.height(), oneRow);
    for (QWidget* control : toolBar.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Separators that end a row get no height and are not placed.
        if (control->height() == 0)
            continue; // a separator at the end of a row
        // The class name identifies which control overflowed.
        EXPECT_LE(control->geometry().right(), toolBar.width()) << control->metaObject()->className();
        EXPECT_LE(control->geometry().bottom(), toolBar.height());
    }

    frame->resize(1000, 600);
    // Widening again must fold the rows back into one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return toolBar.rowCount() == 1; }));
}

TEST_F(EditorFrameTest, TheGameIsStartedAgainOnlyAfterTheWindowClosed)
{
    // "-f" and "start.org" must both lead to a relaunch of the game on exit; an empty command line
    // must not.
    for (const char* line : {"-f", "", "start.org"}) {
        // A fresh platform each pass keeps answers and started programs from carrying over between
        // command lines.
        ScriptedPlatform fresh;
        EditorApp app(fresh, parseCommandLine(line), data.path());
        // Queued with zero delay, so it runs once app.run() has started the event loop and shown
        // the window.
        QTimer::singleShot(0, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* frame = qobject_cast<EditorFrame*>(window)) {
                    frame->setModified(true);
                    // Cancel at the save question keeps the window open, and nothing may be
                    // started while it is open.
                    fresh.answers.push_back(MessageAnswer::Cancel);
                    EXPECT_FALSE(frame->close());
                    EXPECT_TRUE(fresh.startedPrograms.empty());
                    // No discards the changes, so this close succeeds and ends run().
                    fresh.answers.push_back(MessageAnswer::No);
                    frame->close();
                }
            }
        });
        EXPECT_EQ(app.run(), 0);
        EXPECT_EQ(fresh.startedPrograms,
                  std::string(line).empty() ? std::vector<std::string>{} : std::vector<std::string>{"Kestrelmoor -i"})
            << line;
        // EditorApp sets the organization name that QSettings uses.
        EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("Brackwater"));
    }
}

} // namespace
} // namespace kestrel::ui
