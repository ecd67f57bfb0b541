// The editor as a desktop application: its game folder, what it remembers
// from run to run, the keyboard focus, the date selectors, the placing of its
// dialogs and windows, and the trees' long labels.
#include "support/EditorTestSupport.h"
#include "support/ModalHelper.h"

#include "ui/AvailableTree.h"
#include "ui/CommandActions.h"
#include "ui/CommandToolBar.h"
#include "ui/CreatedTree.h"
#include "ui/EditorApp.h"
#include "ui/EditorSettings.h"
#include "ui/GameFolderChoice.h"
#include "ui/HelpBrowserWindow.h"
#include "ui/RecentFilesMenu.h"
#include "ui/TreeLook.h"
#include "ui/dialogs/MoraleDialog.h"

#include "model/CreatedList.h"
#include "model/InPlaceSave.h"
#include "templates/PortableFile.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <fstream>
#include <string>

namespace kestrel::ui {
namespace {

using test::ScriptedPlatform;
using Origin = GameFolderChoice::Origin;

// Besides the base fixture's game data folder, files folder and scripted platform, a folder with
// no template files, used wherever a folder must be refused.
class DesktopTest : public test::EditorTest {
protected:
    // A folder without template files.
    test::TempDir empty;
};

TEST_F(DesktopTest, TheGameFolderIsTheFlagsThenTheCurrentThenTheRememberedThenAPickedOne)
{
    const std::string game = data.path().string();
    const std::string bare = empty.path().string();
    std::vector<std::string> asked;
    std::deque<std::optional<std::string>> picks;
    // Records each folder the question names and answers with the next queued pick, or with no
    // pick once the queue runs out.
    const AskGameFolder ask = [&](const std::string& without) {
        asked.push_back(without);
        std::optional<std::string> pick = picks.empty() ? std::nullopt : picks.front();
        if (!picks.empty())
            picks.pop_front();
        return pick;
    };
    // One start: the folder given by a flag, the current folder, the remembered one, the answers
    // to the question, and the expected folder, origin and folders asked about.
    struct Case {
        std::optional<std::string> flag;
        std::string current;
        std::optional<std::string> remembered;
        std::deque<std::optional<std::string>> picks;
        std::string folder;
        Origin origin;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {bare, game, game, {}, bare, Origin::Flag, {}},
        {std::nullopt, game, bare, {}, game, Origin::Current, {}},
        {std::nullopt, bare, game, {}, game, Origin::Remembered, {}},
        // A remembered folder that lost its data is passed over; a picked
        // folder without data is followed by the question again.
        {std::nullopt, bare, bare, {bare + "/x", game}, game, Origin::Asked, {bare, bare + "/x"}},
        {std::nullopt, bare, std::nullopt, {std::nullopt}, bare, Origin::None, {bare}},
    };
    // The picks are reset for each case, because the question consumes them.
    for (const Case& c : cases) {
        asked.clear();
        picks = c.picks;
        const GameFolderChoice choice = chooseGameFolder(c.flag, c.current, c.remembered, ask);
        EXPECT_EQ(choice.folder, c.folder);
        EXPECT_EQ(choice.origin, c.origin);
        EXPECT_EQ(asked, c.asked);
        // A folder is to be remembered for every origin except None.
        EXPECT_EQ(choice.remember(), c.origin != Origin::None);
    }
}

TEST_F(DesktopTest, TheFirstRunQuestionNamesTheFolderThenOffersTheChooser)
{
    // The first question is cancelled, so no folder dialog opens; the second is answered Ok and
    // leads to the folder dialog.
    platform.answers = {MessageAnswer::Cancel, MessageAnswer::Ok};
    EXPECT_EQ(askForGameFolder(platform, nullptr, "/home/me"), std::nullopt);
    EXPECT_TRUE(platform.folderDialogs.empty());
    platform.folders.emplace_back(data.path().string());
    EXPECT_EQ(askForGameFolder(platform, nullptr, "/home/me"), data.path().string());
    ASSERT_EQ(platform.messages.size(), 2u);
    // rfind from position 0 checks that the message starts with this text.
    EXPECT_EQ(platform.messages[0].text.rfind("No game data in /home/me\n", 0), 0u);
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(platform.folderDialogs, (std::vector<std::pair<std::string, std::string>>{{"Game Folder", "/home/me"}}));

    // The folder found is remembered for the next start.
    platform.messages.clear();
    // A folder with data is used as is, with no message, and is stored in the settings.
    EXPECT_EQ(EditorApp::startFolder(platform, data.path().string()), data.path().string());
    EXPECT_EQ(EditorSettings().gameFolder(), data.path().string());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(DesktopTest, NoErrorLogIsWrittenOutsideAGameFolder)
{
    // The frame gets the folder without templates.
    auto frame = std::make_unique<EditorFrame>(platform, "", empty.path());
    EXPECT_FALSE(std::filesystem::exists(empty / "error.log"));
    EXPECT_EQ(frame->statusBar()->currentMessage(), QStringLiteral("No game data in ") + empty.path().c_str());
}

TEST_F(DesktopTest, TheFirstStartIsMaximizedOverTheDefaultSizeWithTheAvailableTreeFocused)
{
    auto frame = makeFrame();
    frame->showAsLeft();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    // With no saved window state the window opens maximized, and its normal size is the default
    // one.
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_EQ(frame->normalGeometry().size(), QSize(EditorFrame::kDefaultWidth, EditorFrame::kDefaultHeight));
    EXPECT_EQ(QApplication::focusWidget(), &frame->availableTree());

    // New gives the focus back to the Available tree.
    frame->toolBar().monthCombo()->setFocus();
    // The month box is focused first so that the check shows New moving the focus back.
    frame->actions().action(CommandId::FileNew)->trigger();
    EXPECT_EQ(QApplication::focusWidget(), &frame->availableTree());
}

TEST_F(DesktopTest, TheWindowAndTheDividerAreRestored)
{
    QList<int> divider;
    {
        auto frame = makeFrame();
        frame->show();
        frame->setGeometry(60, 50, 900, 640);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        frame->divider().setSizes({300, 600});
        divider = frame->divider().sizes();
        EXPECT_LT(divider.value(0), divider.value(1));
        EXPECT_TRUE(frame->close());
    }
    auto frame = makeFrame();
    frame->showAsLeft();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    // The restored window takes the saved size rather than the maximized first-start state.
    EXPECT_FALSE(frame->isMaximized());
    EXPECT_EQ(frame->size(), QSize(900, 640));
    EXPECT_EQ(frame->divider().sizes(), divider);
}

// A dialog comes back to a folder only after a file was opened or saved
// there, and never to a folder of the system's, where listing may hang.
TEST_F(DesktopTest, FileDialogsRememberOnlyFoldersWhereAFileWasOpenedOrSaved)
{
    files.write("a.org", test::kSavedOrg);
    test::TempDir other;
    // A file the Append is expected to refuse.
    other.write("broken.org", "1\n0\n6 48\nP22101 x\n");
    auto frame = makeFrame();
    // A successful Open, Append and Save As in the files folder first.
    platform.files = {file("a.org"), file("a.org"), file("b.org")};
    frame->onFileOpen();
    frame->onFileAppend();
    frame->onFileSaveAs();
    // Then failures elsewhere, and a save that works into /dev.
    platform.files = {(other / "missing.org").string(), (other / "broken.org").string(), "/proc/no-such.org",
                      "/dev/null"};
    frame->onFileOpen();
    frame->onFileAppend();
    frame->onFileSaveAs();
    frame->onFileSaveAs();
    // The record is cleared and the three dialogs are cancelled, so the only entries left show
    // which folder each dialog offers.
    platform.fileDialogs.clear();
    platform.files = {std::nullopt, std::nullopt, std::nullopt};
    frame->onFileOpen();
    frame->onFileAppend();
    frame->onFileSaveAs();
    ASSERT_EQ(platform.fileDialogs.size(), 3u);
    for (const auto& dialog : platform.fileDialogs)
        EXPECT_EQ(dialog.params.folder, files.path().string()) << dialog.params.title;

    // A system folder remembered by an older version is not offered.
    QSettings(QString::fromLatin1(EditorSettings::kOrganization), QString::fromLatin1(EditorSettings::kApplication))
        .setValue(QStringLiteral("folders/open"), QStringLiteral("/proc/sys"));
    EXPECT_EQ(frame->settings().lastFolder(EditorSettings::FileDialog::Open), "");
}

TEST_F(DesktopTest, FileDialogsKeepTheirOwnFoldersAndTitlesAndFilesBecomeRecent)
{
    files.write("a.org", test::kSavedOrg);
    test::TempDir other;
    other.write("b.org", test::kSavedOrg);
    auto frame = makeFrame();
    platform.files = {file("a.org"), (other / "b.org").string(), file("c.org"), std::nullopt, std::nullopt,
                      std::nullopt};
    frame->onFileOpen();
    frame->onFileAppend();
    frame->onFileSaveAs();
    frame->onFileOpen();
    frame->onFileAppend();
    frame->onFileSaveAs();
    ASSERT_EQ(platform.fileDialogs.size(), 6u);
    // Before anything is opened or saved no dialog offers a folder; afterwards each kind of dialog
    // keeps its own, so Append offers the other folder.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Open", ""},
        {"Append", ""},
        {"Save As", ""},
        {"Open", files.path().string()},
        {"Append", other.path().string()},
        {"Save As", files.path().string()},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(platform.fileDialogs[i].params.title, expected[i].first) << i;
        EXPECT_EQ(platform.fileDialogs[i].params.folder, expected[i].second) << i;
    }
    // Newest first: c.org, saved last, then a.org; the appended b.org is not in the list.
    EXPECT_EQ(frame->settings().recentFiles(), (std::vector<std::string>{file("c.org"), file("a.org")}));

    // A recent file opens after the save question; one that is gone leaves the list.
    frame->onFileNew();
    frame->setModified(true);
    // "No" answers the save question for the modified document, so the recent file opens without
    // saving.
    platform.answers = {MessageAnswer::No};
    RecentFilesMenu& menu = frame->recentFilesMenu();
    menu.fill();
    ASSERT_EQ(menu.actions().size(), 2);
    // Recent entries are numbered with an & accelerator before the full path.
    EXPECT_EQ(menu.actions()[1]->text(), QStringLiteral("&2 ") + file("a.org").c_str());
    menu.actions()[1]->trigger();
    EXPECT_EQ(frame->fileName(), file("a.org"));
    EXPECT_EQ(frame->document().items().size(), 2u);
    EXPECT_EQ(platform.messages.back().title, "File Has Changed");
    EXPECT_EQ(frame->settings().recentFiles().front(), file("a.org"));

    frame->openRecentFile(file("gone.org"));
    EXPECT_EQ(frame->settings().recentFiles().size(), 2u);
}

TEST_F(DesktopTest, TheClosedDateSelectorsIgnoreTheWheelAndTheArrowsAndActOnAPick)
{
    auto frame = makeFrame();
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QComboBox* month = frame->toolBar().monthCombo();
    month->setFocus();

    // One wheel notch down (angle delta -120) aimed at the month box.
    QWheelEvent wheel(QPointF(5, 5), month->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(month, &wheel);
    QTest::keyClick(month, Qt::Key_Down);
    // Neither the wheel nor the Down key changed the month, the filter date or the modified flag.
    EXPECT_EQ(month->currentText(), QStringLiteral("June"));
    EXPECT_EQ(frame->filterDate(), (MonthYear{6, 48}));
    EXPECT_FALSE(frame->modified());

    // The Down key opened the list; there Down and Enter pick July.
    ASSERT_TRUE(QTest::qWaitFor([&] { return month->view()->isVisible(); }));
    QTest::keyClick(month->view(), Qt::Key_Down);
    QTest::keyClick(month->view(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->filterDate() == MonthYear{7, 48}; }));
    EXPECT_TRUE(frame->modified());
}

TEST_F(DesktopTest, TheMoraleDialogOpensBelowTheMenuAndToolbarWithTheCurrentValueFocused)
{
    auto frame = makeFrame();
    frame->resize(800, 600);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    std::optional<int> answer;
    // Runs while MoraleDialog::ask blocks in its modal loop, checking the dialog's place and focus
    // and then closing it by keyboard.
    test::whenModalOpens([&](QDialog& dialog) {
        const QPoint toolbarBottom = frame->toolBar().mapToGlobal(QPoint(0, frame->toolBar().height()));
        EXPECT_GE(dialog.frameGeometry().top(), toolbarBottom.y());
        EXPECT_GE(dialog.frameGeometry().left(), frame->geometry().left());
        EXPECT_TRUE(frame->geometry().contains(dialog.frameGeometry().topLeft()));
        EXPECT_GE(dialog.width(), dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()));
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == dialog.focusWidget(); }));
        QWidget* focused = dialog.focusWidget();
        // The radio button of the current value 7 has the focus.
        EXPECT_EQ(focused, test::child<QRadioButton>(dialog, "value7"));
        // Right is the next lower value, and choosing it.
        QTest::keyClick(focused, Qt::Key_Right);
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    answer = MoraleDialog::ask(frame.get(), 7);
    EXPECT_EQ(answer, 6);
}

TEST_F(DesktopTest, HelpIsTitledByItsTopicAndClosesWithEscapeOrControlW)
{
    // The topic follows the base title after an em dash, unless the topic is the base title
    // itself.
    EXPECT_EQ(HelpBrowserWindow::titleFor(QStringLiteral("Choice Dialog")),
              QStringLiteral("Kestrelmoor Organization Editor Help \u2014 Choice Dialog"));
    EXPECT_EQ(HelpBrowserWindow::titleFor(QStringLiteral("Kestrelmoor Organization Editor Help")),
              QStringLiteral("Kestrelmoor Organization Editor Help"));
    QWidget owner;
    owner.setGeometry(100, 100, 900, 700);
    owner.show();
    // A new window for each key, owned by the owner widget.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* help = new HelpBrowserWindow(&owner);
        help->showPage(HelpBrowserWindow::topicPage(QStringLiteral("Choice Dialog")));
        help->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(help));
        EXPECT_EQ(help->windowTitle(), QStringLiteral("Kestrelmoor Organization Editor Help \u2014 Choice Dialog"));
        // The help window opens centered over its owner, within 2 pixels.
        EXPECT_LE((help->frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 2);
        const QPointer<HelpBrowserWindow> watched(help);
        QTest::keySequence(help, key);
        // The QPointer turns null once the window is deleted, which shows that the key closed and
        // destroyed it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); })) << key.toString().toStdString();
    }
}

TEST_F(DesktopTest, ACommandsStatusMessageOutlastsTheMenusPrompts)
{
    auto frame = makeFrame();
    frame->showStatusMessage("Selected unit or organization has no leaders");
    QStatusTipEvent prompt(QStringLiteral("Create new organization"));
    QApplication::sendEvent(frame.get(), &prompt);
    // A menu prompt covers the command's message for as long as it lasts.
    EXPECT_EQ(frame->statusBar()->currentMessage(), QStringLiteral("Create new organization"));
    QStatusTipEvent none{QString()};
    // An empty status tip, as sent when the menu prompt ends, brings the command's message back.
    QApplication::sendEvent(frame.get(), &none);
    EXPECT_EQ(frame->statusBar()->currentMessage(), QStringLiteral("Selected unit or organization has no leaders"));
}

TEST_F(DesktopTest, ALongLabelScrollsSidewaysAndShowsInATooltipWhereItIsCut)
{
    auto frame = makeFrame();
    frame->resize(1000, 400);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    AvailableTree& tree = frame->availableTree();
    const QModelIndex root = tree.model()->index(0, 0);
    // Waits until the layout is done and the root label fits in the viewport with room to spare,
    // so no tooltip text is expected.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree.viewport()->width() > tree.visualRect(root).right() + 10; }));
    EXPECT_EQ(TreeLook::cutLabelAt(tree, tree.visualRect(root).center()), QString());
    const int labelEnd = tree.visualRect(root).right();
    // A narrow tree cuts the label, so cutLabelAt now returns the whole text for the tooltip.
    frame->divider().setSizes({100, 900});
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree.viewport()->width() < labelEnd; }));
    EXPECT_EQ(TreeLook::cutLabelAt(tree, tree.visualRect(root).center()),
              QStringLiteral("Available Units and Organizations"));
    // Labels are never elided; a horizontal scroll bar appears instead.
    EXPECT_EQ(tree.textElideMode(), Qt::ElideNone);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tree.horizontalScrollBar()->maximum() > 0; }));
}

TEST_F(DesktopTest, TheColumnFitsTheLongLabelsThatScrollIntoView)
{
    // Many short platoons, then one long name far below the first screen.
    std::string text = "1\r\n401\r\n6 48\r\n";
    for (int serial = 0; serial < 400; ++serial)
        text += "P22201 " + std::to_string(serial) + " 7 Platoon\r\n";
    const std::string longName(200, 'W');
    text += "P22201 400 7 " + longName + "\r\n";
    const std::string name = file("long.org");
    std::ofstream(name, std::ios::binary) << text;

    auto frame = makeFrame();
    frame->resize(1000, 400);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    frame->openRecentFile(name);
    CreatedTree& tree = frame->createdTree();
    tree.expandAll();
    // With the long row far below the first screen, the column first fits only the short labels,
    // so there is nothing to scroll sideways.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree.horizontalScrollBar()->maximum() == 0; }));
    // Scrolling to the bottom brings the long row into view, after which the column widens to fit
    // it.
    tree.verticalScrollBar()->setValue(tree.verticalScrollBar()->maximum());
    const QModelIndex last = tree.model()->index(400, 0, tree.model()->index(0, 0));
    ASSERT_EQ(last.data().toString().toStdString(), longName);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tree.horizontalScrollBar()->maximum() > 0; }));
    EXPECT_GE(tree.header()->sectionSize(0), tree.fontMetrics().horizontalAdvance(QString::fromStdString(longName)));
}

TEST_F(DesktopTest, AnotherGameFolderReplacesTheWindowAfterTheSaveQuestion)
{
    // A whole application with its event loop; the checks run from a zero-delay timer once
    // app.run() has started.
    EditorApp app(platform, parseCommandLine(""), data.path());
    test::TempDir other;
    test::writeAvailableFixture(other);
    QTimer::singleShot(0, [&] {
        EditorFrame* frame = app.mainWindow();
        frame->setModified(true);
        // A folder without data is refused; Cancel at the save question keeps all.
        platform.folders = {empty.path().string(), other.path().string(), other.path().string()};
        // Cancel at the save question on the second pick keeps the window; No on the third lets it
        // be replaced.
        platform.answers = {MessageAnswer::Cancel, MessageAnswer::No};
        frame->onGameFolder();
        EXPECT_EQ(platform.messages.back().text, "No game data in " + empty.path().string());
        frame->onGameFolder();
        EXPECT_EQ(app.mainWindow(), frame);
        frame->onGameFolder();
        // The window is replaced only after this callback returns, so the new one is checked in a
        // later timer; closing it ends run() with 0.
        QTimer::singleShot(0, [&] {
            EditorFrame* next = app.mainWindow();
            EXPECT_NE(next, nullptr);
            EXPECT_EQ(next->gameFolder(), other.path());
            EXPECT_EQ(EditorSettings().gameFolder(), other.path().string());
            next->close();
        });
    });
    EXPECT_EQ(app.run(), 0);
}

// Three backups left by killed saves: restored, discarded, kept for later.
TEST_F(DesktopTest, TheStartOffersToRestoreWhatKilledSavesLeft)
{
    test::TempDir saved;
    const std::vector<std::string> names = {"restore.org", "discard.org", "later.org"};
    for (const std::string& name : names) {
        saved.write(name, "old " + name);
        // Each backup is made from an open descriptor of the file's old contents, and the file is
        // then overwritten with "cut", as a killed save would leave it.
        const int descriptor = portable::open(saved / name, portable::kRead);
        ASSERT_NE(SaveBackup::make(descriptor, saved / name), nullptr);
        portable::close(descriptor);
        saved.write(name, "cut");
    }
    // The backups are offered in the order of their random names.
    std::vector<MessageAnswer> answers;
    // Answers are built in the order the backups are listed, since their names are random: Yes
    // restores, No discards, Cancel keeps.
    for (const LeftoverBackup& leftover : leftoverBackups()) {
        const std::string name = leftover.target.filename().string();
        answers.push_back(name == "restore.org"   ? MessageAnswer::Yes
                          : name == "discard.org" ? MessageAnswer::No
                                                  : MessageAnswer::Cancel);
    }
    ASSERT_EQ(answers.size(), 3u);
    ScriptedPlatform asked;
    asked.answers.assign(answers.begin(), answers.end());
    EditorApp::offerLeftoverBackups(asked);

    ASSERT_EQ(asked.messages.size(), 3u);
    EXPECT_EQ(asked.messages[0].title, EditorApp::kInterruptedSaveTitle);
    EXPECT_EQ(asked.messages[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(saved.read("restore.org"), "old restore.org");
    EXPECT_EQ(saved.read("discard.org"), "cut");
    EXPECT_EQ(saved.read("later.org"), "cut");
    const std::vector<LeftoverBackup> kept = leftoverBackups();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].target, saved / "later.org");
    // The kept backup is discarded so that it cannot show up in other tests.
    discardLeftoverBackup(kept[0]);
}

} // namespace
} // namespace kestrel::ui
