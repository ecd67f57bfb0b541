// The twelve edit commands in the editor window, run through their actions
// as the menu, the toolbar and the context menu run them, with the platform's
// message boxes and the editor's dialogs answered by the test.
#include "support/EditCommandsFixture.h"
#include "support/ModalHelper.h"

#include "ui/About.h"
#include "ui/EditCommands.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <sstream>

namespace kestrel::ui {
namespace {

using test::ScriptedPlatform;
using Message = ScriptedPlatform::Message;

TEST_F(EditCommandsTest, EditCommandsNeedACreatedItemSelected)
{
    // The root, a detail row and no selection: the commands do nothing even
    // when run by other means than their disabled actions.
    for (const QModelIndex& index : {model().rootIndex(), model().index(0, 0, rowOf(9)), QModelIndex()}) {
        select(index);
        for (CommandId id : kEditCommands)
            frame->editCommands().run(id);
    }
    EXPECT_EQ(shown(), kShownAtStart);
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(platform.beeps, 0);
    EXPECT_FALSE(frame->modified());
}

TEST_F(EditCommandsTest, AddWithAutomaticChoicesAppendsTheBuildSelectedAndCollapsed)
{
    frame->editCommands().run(CommandId::AddAuto); // nothing selected in the Available tree
    EXPECT_EQ(document().items().size(), 5u);
    EXPECT_FALSE(frame->modified());

    selectTemplate(22, 1, "1st Company");
    run(CommandId::AddAuto);
    ASSERT_EQ(document().items().size(), 6u);
    const CreatedUnit& added = *document().items().back();
    EXPECT_EQ(added.name, "1st Company");
    EXPECT_EQ(added.serialNumber, 10);
    EXPECT_EQ(added.morale, 6);
    const QModelIndex row = model().indexOf(&added);
    EXPECT_EQ(row.row(), 5);
    EXPECT_EQ(tree().selectedCreatedItem(), &added);
    EXPECT_TRUE(tree().isExpanded(model().rootIndex()));
    EXPECT_FALSE(tree().isExpanded(row));
    EXPECT_TRUE(frame->modified());
    EXPECT_TRUE(dialogs.asked.empty());
    shown();
}

TEST_F(EditCommandsTest, AJapaneseBuildEntersWithMoraleEight)
{
    data.write("platoon.obx", data.read("platoon.obx") + test::platoonLine("21101", 25, "48 6 73 12", "Infantry"));
    data.write("company.oob", data.read("company.oob") + "\n48 6 73 12 C2110001 5 Chutai\n48 6 73 12 P21101 A\n");
    reopen();
    for (const auto& [level, name] : {std::pair{0, "Infantry"}, std::pair{1, "Chutai"}}) {
        selectTemplate(21, level, name);
        run(CommandId::AddAuto);
        const CreatedUnit& added = *frame->document().items().back();
        EXPECT_EQ(added.morale, 8) << name;
        if (const CreatedOrg* org = added.asOrg()) {
            ASSERT_EQ(org->children().size(), 1u);
            EXPECT_EQ(org->children()[0]->morale, 8);
        }
    }
}

// A build that could create more than ten million units is refused with a
// box before anything is built or asked, in either mode.
TEST_F(EditCommandsTest, AddRefusesABuildOfMoreThanTenMillionUnits)
{
    data.write("company.oob", data.read("company.oob") + "\n" + test::doublingCompanies(40, false));
    reopen();
    for (CommandId id : {CommandId::AddAuto, CommandId::AddUser}) {
        selectTemplate(22, 1, "Doubling 39");
        platform.messages.clear();
        run(id);
        EXPECT_EQ(platform.messages,
                  (std::vector<Message>{{"Cannot build Doubling 39: it would create up to 1649267441663 units, more "
                                         "than the 10000000 one build may create",
                                         "Build Too Large", MessageButtons::Ok, MessageIcon::None}}));
        EXPECT_EQ(model().rowCount(model().rootIndex()), 0);
        EXPECT_TRUE(dialogs.asked.empty());
    }
}

TEST_F(EditCommandsTest, AddWithUserChoicesAsksInTheOrderOfTheBuild)
{
    selectTemplate(22, 2, "1st Battalion");
    // B Platoon of A Company: Early Platoon; G Company: 1st Company, whose B
    // Platoon: Rifle Platoon; Y Company: none selected.
    dialogs.choices = {1, 1, 0, -1};
    run(CommandId::AddUser);
    EXPECT_EQ(dialogs.asked,
              (std::vector<std::string>{"Choice: A Company / B Platoon", "Choice: 1st Battalion / G Company",
                                        "Choice: G Company / B Platoon", "Choice: 1st Battalion / Y Company"}));
    EXPECT_TRUE(dialogs.choices.empty());
    ASSERT_EQ(document().items().size(), 6u);
    // X Company's own entries are all outside the date: it is built empty.
    EXPECT_EQ(shownBelow(model(), model().indexOf(document().items().back().get())),
              "A Company(A Platoon B Platoon HQ) G Company(A Platoon B Platoon HQ) X Company");
    EXPECT_EQ(
        model()
            .index(0, 0, model().index(1, 0, model().index(0, 0, model().indexOf(document().items().back().get()))))
            .data()
            .toString(),
        QStringLiteral("Early Platoon (7)"));
    EXPECT_TRUE(frame->modified());
}

TEST_F(EditCommandsTest, AddWithUserChoicesAsksForDescriptions)
{
    data.write("company.oob",
               data.read("company.oob") + "\n48 6 73 12 C2210009 6 $ Company\n48 6 73 12 P22101 # Platoon\n");
    reopen();
    selectTemplate(22, 1, "$ Company");
    dialogs.descriptions = {"7th"};
    frame->editCommands().run(CommandId::AddUser);
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{"Description:  Company"});
    ASSERT_EQ(frame->document().items().size(), 1u);
    EXPECT_EQ(heldBelow(frame->document().items()), "7th Company(7th Platoon)");
}

// A company whose number is the first question of a build with user
// choices; its slots need choices, a drawn number each and a leader.
constexpr const char* kNumberedCompany = "\n48 6 73 12 C2210009 6 $ Company\n"
                                         "48 6 73 12 (60)P22101 (40)P22102 $(1-9) Platoon\n"
                                         "48 6 73 12 P22401 HQ\n"
                                         "48 6 73 12 (50)P22101 (50)P22102 # Platoon\n";

// The Choice dialog names the organization as the Description dialog left
// it, never by its template's markers.
TEST_F(EditCommandsTest, TheChoiceDialogNamesTheOrganizationAsBuiltSoFar)
{
    data.write("company.oob", data.read("company.oob") + kNumberedCompany);
    reopen();
    selectTemplate(22, 1, "$ Company");
    dialogs.descriptions = {"7th", "1st"};
    dialogs.choices = {0, 0};
    frame->editCommands().run(CommandId::AddUser);
    ASSERT_GE(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[0], "Description:  Company");
    EXPECT_EQ(dialogs.asked[1], "Choice: 7th Company / $(1-9) Platoon");
}

TEST_F(EditCommandsTest, StopAddingLeavesTheDocumentAsItWas)
{
    data.write("company.oob", data.read("company.oob") + kNumberedCompany);
    reopen();
    platform.files.emplace_back(file("doc.org"));
    frame->onFileOpen();
    select(5);
    const std::string before = shown();
    const std::int32_t nextSerialNumber = document().nextSerialNumber;

    // In the Choice dialog, after a first answer; in the Description dialog.
    selectTemplate(22, 2, "1st Battalion");
    dialogs.choices = {1, ChoiceAnswer::stop()};
    frame->editCommands().run(CommandId::AddUser);
    selectTemplate(22, 1, "$ Company");
    dialogs.descriptions = {DescriptionAnswer::stop()};
    frame->editCommands().run(CommandId::AddUser);

    EXPECT_EQ(dialogs.asked, (std::vector<std::string>{"Choice: A Company / B Platoon",
                                                       "Choice: 1st Battalion / G Company", "Description:  Company"}));
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(document().nextSerialNumber, nextSerialNumber);
    EXPECT_FALSE(frame->modified());
    EXPECT_EQ(tree().selectedCreatedItem(), &item(5));
}

TEST_F(EditCommandsTest, ChoosingTheRestAutomaticallyAtTheFirstQuestionIsAutomaticAdd)
{
    data.write("company.oob", data.read("company.oob") + kNumberedCompany);
    // A new window with every source seeded alike; the document it holds
    // after one Add, as saved.
    const auto added = [&](CommandId id, std::uint32_t seed) {
        tester.reset();
        frame = std::make_unique<EditorFrame>(platform, std::string(), data.path(), Seeding::fixed(seed));
        frame->setDialogService(dialogs);
        selectTemplate(22, 1, "$ Company");
        frame->editCommands().run(id);
        std::ostringstream saved;
        document().write(saved);
        return saved.str();
    };
    // Seed 9 draws the 40 percent alternative for the first slot.
    for (const std::uint32_t seed : {1u, 9u, 11u}) {
        dialogs.asked.clear();
        dialogs.descriptions = {DescriptionAnswer::automaticForTheRest()};
        const std::string fromUser = added(CommandId::AddUser, seed);
        EXPECT_EQ(dialogs.asked, std::vector<std::string>{"Description:  Company"});
        EXPECT_EQ(fromUser, added(CommandId::AddAuto, seed)) << seed;
        EXPECT_NE(fromUser.find("C2210009"), std::string::npos);
    }
}

TEST_F(EditCommandsTest, RenamingInPlaceShowsTheNameWithoutGroups)
{
    select(5);
    run(CommandId::Rename);
    ASSERT_NE(labelEditor(), nullptr);
    labelEditor()->selectAll();
    QTest::keyClicks(labelEditor(), "C Company (Reserve)");
    QTest::keyClick(labelEditor(), Qt::Key_Return);
    QApplication::processEvents(); // the delegate commits in a queued call
    EXPECT_EQ(labelEditor(), nullptr);
    EXPECT_EQ(rowOf(5).data().toString(), QStringLiteral("C Company "));
    EXPECT_EQ(item(5).name, "C Company ");
    EXPECT_TRUE(frame->modified());
    EXPECT_EQ(platform.beeps, 0);

    // A blank name is refused: the old name stays, the status bar says why
    // with a beep, and the document stays unmodified.
    frame->setModified(false);
    run(CommandId::Rename);
    ASSERT_NE(labelEditor(), nullptr);
    labelEditor()->selectAll();
    QTest::keyClicks(labelEditor(), "   ");
    QTest::keyClick(labelEditor(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(item(5).name, "C Company ");
    EXPECT_EQ(rowOf(5).data().toString(), QStringLiteral("C Company "));
    EXPECT_EQ(frame->statusBar()->currentMessage(),
              QStringLiteral("Selected unit or organization cannot have a blank name"));
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_FALSE(frame->modified());

    // Escape: nothing changes, the document stays unmodified. F2 starts it too.
    frame->setModified(false);
    select(9);
    tree().setFocus();
    QTest::keyClick(&tree(), Qt::Key_F2);
    ASSERT_NE(labelEditor(), nullptr);
    QTest::keyClicks(labelEditor(), "Other");
    QTest::keyClick(labelEditor(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(item(9).name, "Lone Platoon");
    EXPECT_EQ(rowOf(9).data().toString(), QStringLiteral("Lone Platoon"));
    EXPECT_FALSE(frame->modified());
}

TEST_F(EditCommandsTest, DetailRowsAndTheRootAreNeverRenamed)
{
    tree().expand(rowOf(9));
    for (const QModelIndex& index : {model().index(0, 0, rowOf(9)), model().rootIndex()}) {
        select(index);
        tree().setFocus();
        QTest::keyClick(&tree(), Qt::Key_F2);
        EXPECT_FALSE(tree().startRename());
        // A click on the selected row's label, then the double-click time.
        QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, tree().visualRect(index).center() + QPoint(20, 0));
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        EXPECT_EQ(labelEditor(), nullptr);
    }
}

TEST_F(EditCommandsTest, AClickOnTheLabelOfTheSelectedItemStartsRenaming)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    select(9);
    const QRect rect = tree().visualRect(rowOf(9));
    // On the image: no edit.
    QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 4, rect.center().y()));
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    EXPECT_EQ(labelEditor(), nullptr);
    QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 40, rect.center().y()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return labelEditor() != nullptr; }, 2000));
}

TEST_F(EditCommandsTest, ChangeMoraleSetsTheSubtreeAndItsDetailRows)
{
    select(1);
    dialogs.morales = {std::nullopt, 9};
    run(CommandId::Morale); // cancelled
    EXPECT_EQ(item(2).morale, 6);
    EXPECT_FALSE(frame->modified());

    run(CommandId::Morale);
    EXPECT_EQ(dialogs.asked, (std::vector<std::string>{"Morale 6", "Morale 6"}));
    // Asked beside the selected row, where it is on the screen.
    const QRect row = tree().visualRect(rowOf(1));
    ASSERT_EQ(dialogs.itemRects.size(), 2u);
    EXPECT_EQ(dialogs.itemRects.back(), QRect(tree().viewport()->mapToGlobal(row.topLeft()), row.size()));
    EXPECT_FALSE(dialogs.itemRects.back().isEmpty());
    for (int serial : {1, 2, 3})
        EXPECT_EQ(item(serial).morale, 9);
    EXPECT_EQ(item(0).morale, 7);
    EXPECT_EQ(detailOf(2), "Rifle Platoon (9)");
    EXPECT_EQ(detailOf(3), "Captain (9)");
    EXPECT_EQ(tree().selectedCreatedItem(), &item(1));
    EXPECT_TRUE(frame->modified());
}

TEST_F(EditCommandsTest, ChangeCommandRatingWorksInTheGroupOfTheSelectedItem)
{
    // A platoon without leaders: the status text and a beep, no dialog.
    select(9);
    run(CommandId::CommandRating);
    EXPECT_EQ(frame->statusBar()->currentMessage(), QStringLiteral("Selected unit or organization has no leaders"));
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_FALSE(frame->modified());

    // The leader 22407: rating 2 of the group 6..10; 4 makes it 22409.
    select(3);
    dialogs.ratings = {std::nullopt, 4};
    run(CommandId::CommandRating);
    EXPECT_EQ(item(3).referenceNumber, 22407u);
    EXPECT_FALSE(frame->modified());
    run(CommandId::CommandRating);
    EXPECT_EQ(item(3).referenceNumber, 22409u);
    EXPECT_EQ(detailOf(3), "Major (6)");
    EXPECT_TRUE(frame->modified());

    // From the battalion: the dialog starts at the rating of its first
    // leader (22409: 4); 3 keeps the leader in its own group 6..10 and gives
    // 22408, which has no template, so the detail row keeps its text. The
    // battalion's own number never changes.
    select(0);
    dialogs.ratings = {3};
    run(CommandId::CommandRating);
    EXPECT_EQ(dialogs.asked, (std::vector<std::string>{"Command 2", "Command 2", "Command 4"}));
    EXPECT_EQ(item(3).referenceNumber, 22408u);
    EXPECT_EQ(item(0).referenceNumber, 2220001u);
    EXPECT_EQ(detailOf(3), "Major (6)");
}

TEST_F(EditCommandsTest, MovesWrapAtTheEndsAndShowTheItemSelectedAndCollapsed)
{
    struct Case {
        CommandId command;
        int serial;
        const char* result;
    };
    const Case cases[] = {
        {CommandId::MoveUp, 1, "1st Battalion(2nd Platoon A Company(1st Platoon Captain Avi))"},
        {CommandId::MoveUp, 1, "1st Battalion(A Company(1st Platoon Captain Avi) 2nd Platoon)"},
        {CommandId::MoveDown, 4, "1st Battalion(2nd Platoon A Company(1st Platoon Captain Avi))"},
        {CommandId::MoveToBottom, 4, "1st Battalion(A Company(1st Platoon Captain Avi) 2nd Platoon)"},
        {CommandId::MoveToTop, 4, "1st Battalion(2nd Platoon A Company(1st Platoon Captain Avi))"},
        {CommandId::MoveDown, 6, "1st Battalion(2nd Platoon A Company(1st Platoon Captain Avi))"}, // an only child
    };
    for (const Case& c : cases) {
        frame->setModified(false);
        tree().expand(rowOf(c.serial));
        if (c.serial == 1)
            tree().expand(rowOf(3));
        select(c.serial);
        run(c.command);
        EXPECT_EQ(shown().substr(0, std::string(c.result).size()), c.result) << static_cast<int>(c.command);
        EXPECT_EQ(tree().selectedCreatedItem(), &item(c.serial));
        EXPECT_FALSE(tree().isExpanded(rowOf(c.serial)));
        EXPECT_TRUE(frame->modified());
    }
    // What was expanded below a moved item is collapsed too.
    tree().expand(rowOf(1));
    EXPECT_FALSE(tree().isExpanded(rowOf(3)));

    // The top level wraps as well.
    select(9);
    run(CommandId::MoveDown);
    EXPECT_EQ(shown().substr(0, 12), "Lone Platoon");
}

TEST_F(EditCommandsTest, DeleteAsksFirstAndTheDeleteKeyRunsIt)
{
    select(1);
    platform.answers = {MessageAnswer::Cancel};
    run(CommandId::Delete);
    EXPECT_EQ(platform.messages,
              (std::vector<Message>{{"OK to delete this from Created Units and Organizations?\nA Company",
                                     "Confirm Deletion", MessageButtons::OkCancel, MessageIcon::Exclamation}}));
    EXPECT_EQ(shown(), kShownAtStart);
    EXPECT_FALSE(frame->modified());

    platform.answers = {MessageAnswer::Ok};
    tree().setFocus();
    QTest::keyClick(&tree(), Qt::Key_Delete);
    EXPECT_EQ(shown(), "1st Battalion(2nd Platoon) B Company(3rd Platoon) C Company Egyptian Platoon Lone Platoon");
    EXPECT_EQ(document().findBySerialNumber(3), nullptr);
    EXPECT_EQ(document().nextSerialNumber, 10);
    EXPECT_TRUE(frame->modified());
    // The tree chose the next selection.
    EXPECT_NE(tree().selectedCreatedItem(), nullptr);
}

TEST_F(EditCommandsTest, RaiseAndLowerMoveTheItemOrSayWhyNot)
{
    const Message cannotRaise{"Selected unit or organization cannot be raised", "Organization Change Error",
                              MessageButtons::Ok, MessageIcon::None};
    const Message cannotLower{"Selected unit or organization cannot be lowered", "Organization Change Error",
                              MessageButtons::Ok, MessageIcon::None};
    // Refusals: a top-level item is not raised; the first item of a level,
    // an item after a platoon, after an organization of its own level, or
    // after one of the other side is not lowered.
    for (const auto& [command, serial, message] :
         {std::tuple{CommandId::Raise, 5, cannotRaise}, std::tuple{CommandId::Lower, 0, cannotLower},
          std::tuple{CommandId::Lower, 3, cannotLower}, std::tuple{CommandId::Lower, 7, cannotLower},
          std::tuple{CommandId::Lower, 8, cannotLower}}) {
        platform.messages.clear();
        select(serial);
        run(command);
        EXPECT_EQ(platform.messages, std::vector<Message>{message}) << serial;
    }
    EXPECT_EQ(shown(), kShownAtStart);
    EXPECT_FALSE(frame->modified());

    // Raise the leader twice: into the battalion, then to the top level.
    tree().expand(rowOf(1));
    select(3);
    run(CommandId::Raise);
    EXPECT_EQ(shown(), "1st Battalion(A Company(1st Platoon) 2nd Platoon Captain Avi) B Company(3rd Platoon) "
                       "C Company Egyptian Platoon Lone Platoon");
    run(CommandId::Raise);
    EXPECT_EQ(shown(), "1st Battalion(A Company(1st Platoon) 2nd Platoon) B Company(3rd Platoon) C Company "
                       "Egyptian Platoon Lone Platoon Captain Avi");
    EXPECT_EQ(tree().selectedCreatedItem(), &item(3));
    EXPECT_TRUE(frame->modified());

    // Lower B Company into the battalion before it, which is expanded to show
    // it selected.
    tree().collapse(rowOf(0));
    select(5);
    run(CommandId::Lower);
    EXPECT_EQ(shown(), "1st Battalion(A Company(1st Platoon) 2nd Platoon B Company(3rd Platoon)) C Company "
                       "Egyptian Platoon Lone Platoon Captain Avi");
    EXPECT_EQ(tree().selectedCreatedItem(), &item(5));
    EXPECT_TRUE(tree().isExpanded(rowOf(0)));
    EXPECT_EQ(detailOf(6), "Rifle Platoon (6)");
}

TEST_F(EditCommandsTest, AboutIsAPlainMessageBox)
{
    run(CommandId::About);
    EXPECT_EQ(platform.messages,
              (std::vector<Message>{{aboutText().toStdString(), "About Kestrelmoor Organization Editor",
                                     MessageButtons::Ok, MessageIcon::None}}));
}

TEST_F(EditCommandsTest, TheDialogsHelpButtonsAskForTheirTopics)
{
    QtDialogService service(platform);
    test::whenModalOpens([](QDialog& dialog) {
        test::child<QPushButton>(dialog, "helpButton")->click();
        dialog.accept();
    });
    service.askDescription(frame.get(), " Company", {});
    SuborganizationEntry entry;
    test::whenModalOpens([](QDialog& dialog) {
        test::child<QPushButton>(dialog, "helpButton")->click();
        dialog.accept();
    });
    service.askChoice(frame.get(), "1st Battalion", entry);
    EXPECT_EQ(platform.helpRequests, (std::vector<std::string>{"Description Dialog", "Choice Dialog"}));
}

} // namespace
} // namespace kestrel::ui
