// The editor's history: undo and redo through the Edit menu, the menu texts,
// the modified flag and the title, the date selectors, and the clipboard.
#include "support/EditCommandsFixture.h"

#include "ui/CommandToolBar.h"
#include "ui/DocumentUndoStack.h"

#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>

namespace kestrel::ui {
namespace {

class DocumentUndoStackTest : public EditCommandsTest {
protected:
    // The Edit menu is taken as the second menu of the menu bar. If the menus are reordered, every
    // accessor below reaches the wrong actions.
    QMenu& editMenu() const { return *frame->menuBar()->actions()[1]->menu(); }
    // Undo is expected as the first entry of that menu, and Redo (below) as the second.
    QAction& undoAction() const { return *editMenu().actions()[0]; }
    QAction& redoAction() const { return *editMenu().actions()[1]; }
    // Writes the whole document through its own writer. Two snapshots match only when the saved
    // form matches, which is a stricter check than the tree text that shown() gives.
    std::string saved() const
    {
        std::ostringstream out;
        document().write(out);
        return out.str();
    }
    std::string title() const
    {
        QString shown = frame->windowTitle();
        // Qt keeps the "[*]" placeholder in windowTitle. Replacing it by hand mirrors what the
        // platform shows: "doc.org[*]" reads "doc.org*" when modified and "doc.org" when not.
        shown.replace(QStringLiteral("[*]"), frame->isWindowModified() ? QStringLiteral("*") : QString());
        return shown.toStdString();
    }
};

TEST_F(DocumentUndoStackTest, TheMenuTextsAndTheModifiedFlagFollowTheHistory)
{
    // Snapshot of the untouched document, compared again once both changes are undone.
    const std::string atStart = saved();
    // With an empty history the action carries only its mnemonic text, is disabled and uses the
    // platform's standard undo shortcut.
    EXPECT_EQ(undoAction().text(), QStringLiteral("&Undo"));
    EXPECT_FALSE(undoAction().isEnabled());
    EXPECT_EQ(undoAction().shortcut(), QKeySequence(QKeySequence::Undo));
    EXPECT_EQ(title(), "Kestrelmoor Organization Editor - doc.org");

    select(5);
    // The Ok answer is queued for the confirmation box that Delete raises.
    platform.answers.push_back(MessageAnswer::Ok);
    run(CommandId::Delete);
    select(9);
    run(CommandId::MoveToTop);
    // The menu text names the latest step by the name of the command that made it.
    EXPECT_EQ(undoAction().text(), QStringLiteral("&Undo Move to Top"));
    EXPECT_TRUE(frame->modified());
    EXPECT_EQ(title(), "Kestrelmoor Organization Editor - doc.org*");

    // One undo shifts both texts. Undo now names Delete, and Redo names the step just undone.
    undoAction().trigger();
    EXPECT_EQ(undoAction().text(), QStringLiteral("&Undo Delete"));
    EXPECT_EQ(redoAction().text(), QStringLiteral("&Redo Move to Top"));
    undoAction().trigger();
    // Back at the saved state: the document, the tree and the flag.
    EXPECT_EQ(saved(), atStart);
    EXPECT_EQ(shown(), kShownAtStart);
    EXPECT_FALSE(frame->modified());
    EXPECT_EQ(title(), "Kestrelmoor Organization Editor - doc.org");
    // The item the undone change was about is selected.
    EXPECT_EQ(tree().selectedCreatedItem(), &item(5));

    // Redo replays only the latest undone step, the Delete. B Company goes away with its platoon,
    // and Move to Top stays undone.
    redoAction().trigger();
    EXPECT_TRUE(frame->modified());
    EXPECT_EQ(shown(), "1st Battalion(A Company(1st Platoon Captain Avi) 2nd Platoon) C Company Egyptian Platoon "
                       "Lone Platoon");

    // Save marks the clean state; an undo past it modifies again.
    frame->onFileSave();
    // Saving marks the current place in the history as the clean state.
    EXPECT_FALSE(frame->modified());
    undoAction().trigger();
    // Undoing past the clean state sets the flag again; redoing back to it clears it.
    EXPECT_TRUE(frame->modified());
    redoAction().trigger();
    EXPECT_FALSE(frame->modified());

    // Open starts a fresh history.
    platform.files.emplace_back(file("doc.org"));
    frame->onFileOpen();
    EXPECT_FALSE(undoAction().isEnabled());
    EXPECT_FALSE(redoAction().isEnabled());
}

TEST_F(DocumentUndoStackTest, EveryKindOfChangeIsOneStep)
{
    const std::string atStart = saved();
    select(1);
    // The dialog answers are queued before each command runs: morale 2 here and rating 5 below.
    dialogs.morales.emplace_back(2);
    run(CommandId::Morale);
    select(1);
    dialogs.ratings.emplace_back(5);
    run(CommandId::CommandRating);
    select(2);
    run(CommandId::Raise);
    select(8);
    run(CommandId::Duplicate);
    // A rename through the model's EditRole is recorded in the same history as the commands.
    model().setData(rowOf(9), QStringLiteral("Renamed"), Qt::EditRole);
    // Qt emits activated only on user interaction, so the test emits it by hand after setting the
    // index. Index 0 is January, as the next check shows.
    frame->toolBar().monthCombo()->setCurrentIndex(0);
    emit frame->toolBar().monthCombo()->activated(0);
    EXPECT_EQ(document().date.month, 1);
    // Six changes give six steps, one for each kind.
    EXPECT_EQ(frame->history().count(), 6);
    const std::string after = saved();
    for (int i = 0; i < 6; ++i)
        undoAction().trigger();
    EXPECT_EQ(saved(), atStart);
    EXPECT_EQ(shown(), kShownAtStart);
    // Undoing the month change restores both the combo's text and the filter date to June.
    EXPECT_EQ(frame->toolBar().monthCombo()->currentText(), QStringLiteral("June"));
    EXPECT_EQ(frame->filterDate().month, 6);
    for (int i = 0; i < 6; ++i)
        redoAction().trigger();
    // Redoing all six steps rebuilds exactly the saved form taken after the changes.
    EXPECT_EQ(saved(), after);
    EXPECT_EQ(frame->toolBar().monthCombo()->currentText(), QStringLiteral("January"));
}

TEST_F(DocumentUndoStackTest, ATemplateDroppedOnTheCreatedTreeIsAddedThereAsOneStep)
{
    selectTemplate(22, 1, "1st Company");
    AvailableTree& available = frame->availableTree();
    const QModelIndex companyTemplate = available.currentIndex();
    // Only the template row can be dragged; its parent row cannot.
    EXPECT_TRUE(available.model()->flags(companyTemplate).testFlag(Qt::ItemIsDragEnabled));
    EXPECT_FALSE(available.model()->flags(companyTemplate.parent()).testFlag(Qt::ItemIsDragEnabled));
    // Qt hands the caller ownership of the payload, so unique_ptr deletes it.
    const std::unique_ptr<QMimeData> dragged(available.model()->mimeData({companyTemplate}));
    ASSERT_TRUE(dragged);

    // Where a company may stand: the top level and the battalion, not
    // another company or a platoon.
    struct Case {
        const char* what;
        int row;
        QModelIndex parent;
        bool allowed;
    };
    // A row of -1 means onto the parent. Row 0 under the root index means the top of the list. An
    // invalid parent with -1 means the empty area below every row.
    const Case cases[] = {
        {"onto the battalion", -1, rowOf(0), true},   {"at the top of the list", 0, model().rootIndex(), true},
        {"below every row", -1, QModelIndex(), true}, {"onto a company", -1, rowOf(5), false},
        {"onto a platoon", -1, rowOf(9), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(model().canDropMimeData(dragged.get(), Qt::CopyAction, c.row, 0, c.parent), c.allowed) << c.what;
    // A refused drop adds nothing to the history.
    EXPECT_FALSE(model().dropMimeData(dragged.get(), Qt::CopyAction, -1, 0, rowOf(5)));
    EXPECT_EQ(frame->history().count(), 0);

    // Row 1 under the battalion inserts the company as its second child, after A Company.
    ASSERT_TRUE(model().dropMimeData(dragged.get(), Qt::CopyAction, 1, 0, rowOf(0)));
    EXPECT_EQ(shown(), "1st Battalion(A Company(1st Platoon Captain Avi) 1st Company(A Platoon B Platoon HQ ) 2nd "
                       "Platoon) B Company(3rd Platoon) C Company Egyptian Platoon Lone Platoon");
    EXPECT_EQ(tree().selectedCreatedItem()->name, "1st Company");
    EXPECT_EQ(undoAction().text(), QStringLiteral("&Undo Add"));
    // No dialog is asked, so the drop builds without questions.
    EXPECT_TRUE(dialogs.asked.empty());
    undoAction().trigger();
    EXPECT_EQ(shown(), kShownAtStart);
    // One undo reaches the saved state again, so the modified flag clears.
    EXPECT_FALSE(frame->modified());
}

// A template dropped on the empty part of the tree, below every row, is added
// at the end of the top level.
TEST_F(DocumentUndoStackTest, ATemplateDroppedOnTheEmptyPartOfTheTreeGoesToTheEnd)
{
    selectTemplate(22, 1, "1st Company");
    AvailableTree& available = frame->availableTree();
    const std::unique_ptr<QMimeData> dragged(available.model()->mimeData({available.currentIndex()}));
    ASSERT_TRUE(dragged);
    // The window must be exposed so the viewport has real geometry for indexAt and the drag
    // events.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    QWidget* viewport = tree().viewport();
    // A point 5 pixels above the viewport's bottom edge, which the next line asserts lies on no
    // row.
    const QPoint below(20, viewport->height() - 5);
    ASSERT_FALSE(tree().indexAt(below).isValid());

    // Enter, move and drop are sent in order, as during a real drag. The view's handling of the
    // drop depends on the earlier events.
    QDragEnterEvent enter(below, Qt::CopyAction, dragged.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(below, Qt::CopyAction, dragged.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
    EXPECT_TRUE(move.isAccepted());
    QDropEvent drop(below, Qt::CopyAction, dragged.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &drop);
    EXPECT_EQ(shown(), "1st Battalion(A Company(1st Platoon Captain Avi) 2nd Platoon) B Company(3rd Platoon) C Company "
                       "Egyptian Platoon Lone Platoon 1st Company(A Platoon B Platoon HQ )");
    // The whole added build is a single history step.
    EXPECT_EQ(frame->history().count(), 1);
}

TEST_F(DocumentUndoStackTest, CopyCutAndPasteThroughTheClipboard)
{
    QGuiApplication::clipboard()->clear();
    // The actions' enabled state is recomputed before it is checked.
    frame->updateCommandStates();
    EXPECT_FALSE(frame->actions().action(CommandId::Paste)->isEnabled());
    EXPECT_FALSE(frame->actions().action(CommandId::Copy)->isEnabled());

    select(5);
    EXPECT_TRUE(frame->actions().action(CommandId::Copy)->isEnabled());
    run(CommandId::Copy);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    // The text form lists the name, then each child indented four spaces, with every line ending
    // in a newline.
    EXPECT_EQ(mime->text(), QStringLiteral("B Company\n    3rd Platoon\n"));
    EXPECT_TRUE(mime->hasFormat(QString::fromLatin1(EditCommands::kMimeType)));
    EXPECT_TRUE(frame->actions().action(CommandId::Paste)->isEnabled());

    // After the selection, since its battalion may hold a company.
    select(4);
    run(CommandId::Paste);
    EXPECT_EQ(shown(), "1st Battalion(A Company(1st Platoon Captain Avi) 2nd Platoon B Company(3rd Platoon)) "
                       "B Company(3rd Platoon) C Company Egyptian Platoon Lone Platoon");
    // Fresh serial numbers, and the copy selected.
    EXPECT_EQ(tree().selectedCreatedItem()->serialNumber, 10);
    EXPECT_EQ(document().nextSerialNumber, 12);

    select(7);
    run(CommandId::Cut);
    // undoText gives the bare step name, without the menu's "&Undo" prefix.
    EXPECT_EQ(frame->history().undoText(), QStringLiteral("Cut"));
    // Two undos reverse the Cut and then the Paste.
    undoAction().trigger();
    undoAction().trigger();
    EXPECT_EQ(shown(), kShownAtStart);

    // Plain text is nothing to paste; our type with a broken content is
    // refused with a status message and a beep.
    QGuiApplication::clipboard()->setText(QStringLiteral("just text"));
    EXPECT_FALSE(frame->actions().action(CommandId::Paste)->isEnabled());
    auto broken = std::make_unique<QMimeData>();
    // The data is of the editor's type but cannot be read as a unit. Paste is still enabled, since
    // only the format is checked.
    broken->setData(QString::fromLatin1(EditCommands::kMimeType), QByteArray("1\r\n0\r\n"));
    QGuiApplication::clipboard()->setMimeData(broken.release());
    EXPECT_TRUE(frame->actions().action(CommandId::Paste)->isEnabled());
    // The beep count is taken first, so the check below tests for exactly one more beep.
    const int beeps = platform.beeps;
    run(CommandId::Paste);
    EXPECT_EQ(frame->statusBar()->currentMessage(), QStringLiteral("There is no unit or organization to paste"));
    EXPECT_EQ(platform.beeps, beeps + 1);
    EXPECT_EQ(shown(), kShownAtStart);
}

} // namespace
} // namespace kestrel::ui

namespace kestrel::ui {
namespace {

TEST_F(DocumentUndoStackTest, ADropMovesWhereTheRulesAllowAndIsOneStep)
{
    // Payloads for Lone Platoon, 1st Battalion and C Company, taken from their rows before any
    // move.
    const std::unique_ptr<QMimeData> lone(model().mimeData({rowOf(9)}));
    const std::unique_ptr<QMimeData> battalion(model().mimeData({rowOf(0)}));
    const std::unique_ptr<QMimeData> company(model().mimeData({rowOf(7)}));
    ASSERT_TRUE(lone && battalion && company);
    struct Case {
        const char* what;
        const QMimeData* data;
        int row;
        QModelIndex parent;
        bool allowed;
    };
    const Case cases[] = {
        {"a platoon onto a company", lone.get(), -1, rowOf(5), true},
        {"a platoon between two platoons", lone.get(), 1, rowOf(1), true},
        {"a platoon to the top of the list", lone.get(), 0, model().rootIndex(), true},
        {"onto a platoon", lone.get(), -1, rowOf(8), false},
        {"into its own subtree", battalion.get(), -1, rowOf(1), false},
        {"a company into a company", company.get(), -1, rowOf(5), false},
        {"a company into the battalion", company.get(), 0, rowOf(0), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(model().canDropMimeData(c.data, Qt::MoveAction, c.row, 0, c.parent), c.allowed) << c.what;

    // A forbidden drop changes nothing; an allowed one is one undo step.
    EXPECT_FALSE(model().dropMimeData(battalion.get(), Qt::MoveAction, -1, 0, rowOf(1)));
    EXPECT_EQ(frame->history().count(), 0);
    // A drop onto B Company appends the platoon after its existing child.
    ASSERT_TRUE(model().dropMimeData(lone.get(), Qt::MoveAction, -1, 0, rowOf(5)));
    EXPECT_EQ(shown(), "1st Battalion(A Company(1st Platoon Captain Avi) 2nd Platoon) B Company(3rd Platoon Lone "
                       "Platoon) C Company Egyptian Platoon");
    EXPECT_EQ(undoAction().text(), QStringLiteral("&Undo Drag and Drop"));
    // A drag names the item by its place when it starts.
    const std::unique_ptr<QMimeData> moved(model().mimeData({rowOf(9)}));
    // Row 0 under B Company places the platoon before 3rd Platoon, so a fresh payload is needed
    // from the platoon's new place.
    ASSERT_TRUE(model().dropMimeData(moved.get(), Qt::MoveAction, 0, 0, rowOf(5)));
    EXPECT_EQ(shown(), "1st Battalion(A Company(1st Platoon Captain Avi) 2nd Platoon) B Company(Lone Platoon 3rd "
                       "Platoon) C Company Egyptian Platoon");
    // Each drop is one step, so two undos restore the starting tree.
    undoAction().trigger();
    undoAction().trigger();
    EXPECT_EQ(shown(), kShownAtStart);
}

} // namespace
} // namespace kestrel::ui
