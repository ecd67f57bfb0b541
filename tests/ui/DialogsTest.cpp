/*
 * Tests the morale, command, description and choice dialogs, along with the placement rule they
 * share. Most tests register an action with whenModalOpens and then call the dialog's static ask.
 * The action plays the user's clicks and keys inside the open dialog, and the test checks what ask
 * returns. Other tests build a dialog directly and read its widgets through child and the object
 * names set on them. The fixture gives the choice dialog templates that outlive each entry
 * pointing at them.
 */
#include "support/ModalHelper.h"

#include "templates/UnitTemplate.h"
#include "ui/dialogs/ChoiceDialog.h"
#include "ui/dialogs/CommandDialog.h"
#include "ui/dialogs/DescDialog.h"
#include "ui/dialogs/MoraleDialog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kestrel {

// Readable answers in failure messages.
void PrintTo(const ChoiceAnswer& answer, std::ostream* out)
{
    *out << "flow " << static_cast<int>(answer.flow) << ", line "
         << (answer.alternative ? std::to_string(*answer.alternative) : std::string("none"));
}

// These PrintTo overloads sit in the answers' own namespace so that Google Test finds them by
// argument-dependent lookup when an EXPECT_EQ on an answer fails.
void PrintTo(const DescriptionAnswer& answer, std::ostream* out)
{
    *out << "flow " << static_cast<int>(answer.flow) << ", text \"" << answer.text << '"';
}

} // namespace kestrel

namespace kestrel::ui {
namespace {

using test::child;
using test::whenModalOpens;

// The captions of the dialog's radio buttons from left to right, and the
// caption of the one that is on.
struct RadioRow {
    // Captions run in screen order, left to right. A caption appears once for each radio button
    // found.
    QStringList captions;
    // Stays empty when no button is checked.
    QString checked;
};

// The dialog is shown first so its layout places the buttons. Before that, the x coordinates used
// for sorting need not match the order on screen.
RadioRow radioRow(QDialog& dialog)
{
    dialog.show();
    QList<QRadioButton*> buttons = dialog.findChildren<QRadioButton*>();
    // findChildren returns buttons in creation order, so sorting by x makes the row independent of
    // how the dialog built them.
    std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    RadioRow row;
    for (QRadioButton* button : buttons) {
        row.captions << button->text();
        if (button->isChecked())
            row.checked = button->text();
    }
    // Hidden again so later checks on the same dialog start from a closed window.
    dialog.hide();
    return row;
}

TEST(MoraleDialogTest, ShowsTenButtonsFromTenDownToOne)
{
    // Captions run from 10 down to 1, so a morale of 7 is the fourth from the left: 10, 9, 8, 7
    // puts it at index 3.
    MoraleDialog dialog(nullptr, 7);
    EXPECT_EQ(dialog.windowTitle(), "Morale Dialog");
    const RadioRow row = radioRow(dialog);
    EXPECT_EQ(row.captions, QStringList({"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
    EXPECT_EQ(row.checked, "7");
    EXPECT_EQ(row.captions.indexOf(row.checked), 3); // the fourth from the left
}

TEST(MoraleDialogTest, TurnsOnTheCurrentMoraleOrTheNearerEnd)
{
    // In-range values are checked as they are. Anything below 1 turns on "1" and anything above 10
    // turns on "10"; for example, 250 gives "10", and value() gives 10.
    const std::vector<std::pair<int, QString>> cases = {
        {1, "1"}, {5, "5"}, {10, "10"}, {0, "1"}, {-4, "1"}, {11, "10"}, {250, "10"},
    };
    for (const auto& [value, expected] : cases) {
        MoraleDialog dialog(nullptr, value);
        EXPECT_EQ(radioRow(dialog).checked, expected) << "morale " << value;
        // value() must agree with the checked caption, not with the number passed in.
        EXPECT_EQ(dialog.value(), expected.toInt()) << "morale " << value;
    }
}

TEST(MoraleDialogTest, OkReturnsTheChosenMorale)
{
    whenModalOpens([](QDialog& dialog) {
        // Starting from 7, clicking "value10" and then OK makes ask return 10.
        child<QRadioButton>(dialog, "value10")->click();
        child<QPushButton>(dialog, "okButton")->click();
    });
    EXPECT_EQ(MoraleDialog::ask(nullptr, 7), 10);
}

TEST(MoraleDialogTest, EnterIsOk)
{
    whenModalOpens([](QDialog& dialog) {
        child<QRadioButton>(dialog, "value2")->click();
        // Return activates the default button, so the click on "value2" is kept.
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    EXPECT_EQ(MoraleDialog::ask(nullptr, 7), 2);
}

TEST(MoraleDialogTest, OkWithAnOutOfRangeMoraleGivesAValidOne)
{
    // No button is touched. The morale of 12 was already clamped to 10 when the dialog opened, so
    // OK returns 10.
    whenModalOpens([](QDialog& dialog) { child<QPushButton>(dialog, "okButton")->click(); });
    EXPECT_EQ(MoraleDialog::ask(nullptr, 12), 10);
}

TEST(MoraleDialogTest, CancelEscapeAndCloseGiveNothing)
{
    // Each ask gets its own action. "value3" is clicked first to show that a changed choice is
    // dropped by Cancel, Escape and close alike.
    whenModalOpens([](QDialog& dialog) {
        child<QRadioButton>(dialog, "value3")->click();
        child<QPushButton>(dialog, "cancelButton")->click();
    });
    EXPECT_EQ(MoraleDialog::ask(nullptr, 7), std::nullopt);

    whenModalOpens([](QDialog& dialog) {
        child<QRadioButton>(dialog, "value3")->click();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(MoraleDialog::ask(nullptr, 7), std::nullopt);

    whenModalOpens([](QDialog& dialog) { dialog.close(); });
    EXPECT_EQ(MoraleDialog::ask(nullptr, 7), std::nullopt);
}

// A digit typed on the focused button picks its value; "0" is ten, and a
// digit without a button changes nothing.
TEST(RatingDialogTest, DigitsPickTheValue)
{
    // morale picks the dialog to ask. keys are typed in order on the focused "value2" button, and
    // chosen is what ask returns after Return.
    struct Case {
        bool morale;
        std::vector<Qt::Key> keys;
        std::optional<int> chosen;
    };
    // Later digits win: 9 then 4 gives 4. In the command dialog, which has only five buttons, 1
    // then 8 stays at 1, and "0" (ten) has no button, so the start value 2 remains.
    const Case cases[] = {
        {true, {Qt::Key_3}, 3},
        {true, {Qt::Key_0}, 10},
        {true, {Qt::Key_9, Qt::Key_4}, 4},
        {false, {Qt::Key_5}, 5},
        {false, {Qt::Key_1, Qt::Key_8}, 1},
        {false, {Qt::Key_0}, 2},
    };
    for (const Case& c : cases) {
        whenModalOpens([&](QDialog& dialog) {
            for (const Qt::Key key : c.keys)
                QTest::keyClick(child<QRadioButton>(dialog, "value2"), key);
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        // Both dialogs start at 2, so a digit that picks nothing leaves 2.
        const std::optional<int> chosen = c.morale ? MoraleDialog::ask(nullptr, 2) : CommandDialog::ask(nullptr, 2);
        EXPECT_EQ(chosen, c.chosen) << c.morale << " " << c.keys.front();
    }
}

// Beside the item: below it where the dialog fits on the screen, else above
// it, and always inside the screen.
TEST(RatingDialogTest, OpensBesideTheItemInsideTheScreen)
{
    // A 1000 by 800 screen and a 300 by 120 dialog for the pure placement function.
    const QRect screen(0, 0, 1000, 800);
    const QSize dialog(300, 120);
    struct Case {
        QRect item;
        QPoint at;
    };
    // Row 1: below the item is 200+20=220, and 220+120=340 fits within 800. Row 2: below would end
    // at 840, so the dialog goes above at 700−120=580. Row 3: 900+300 passes 1000, so x becomes
    // 700. Row 5: below ends at 880 and above starts at −60, so y becomes 0.
    const Case cases[] = {
        {QRect(100, 200, 250, 20), QPoint(100, 220)}, // below
        {QRect(100, 700, 250, 20), QPoint(100, 580)}, // above, no room below
        {QRect(900, 200, 250, 20), QPoint(700, 220)}, // moved in from the right edge
        {QRect(-50, 10, 250, 20), QPoint(0, 30)},     // and from the left
        {QRect(100, 60, 250, 700), QPoint(100, 0)},   // no room either way: at the top
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeBeside(dialog, c.item, screen), c.at) << c.item.x() << "," << c.item.y();

    // The dialog itself goes there.
    QPoint shownAt;
    // Records where the dialog was placed, then rejects it so ask returns.
    whenModalOpens([&](QDialog& shown) {
        shownAt = shown.pos();
        shown.reject();
    });
    // The real primary screen is used, so the item is offset from its top-left. The expected
    // point, 20 pixels lower, is the item's bottom edge.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    MoraleDialog::ask(nullptr, 5, QRect(available.topLeft() + QPoint(40, 50), QSize(200, 20)));
    EXPECT_EQ(shownAt, available.topLeft() + QPoint(40, 70));
}

TEST(CommandDialogTest, ShowsFiveButtonsAndTurnsOnTheCurrentRating)
{
    // The command dialog has five buttons, from 5 down to 1.
    CommandDialog dialog(nullptr, 2);
    EXPECT_EQ(dialog.windowTitle(), "Command Dialog");
    const RadioRow row = radioRow(dialog);
    EXPECT_EQ(row.captions, QStringList({"5", "4", "3", "2", "1"}));
    EXPECT_EQ(row.checked, "2");

    // A reference number ending in 00 gives the rating 0.
    CommandDialog zero(nullptr, 0);
    // Rating 0 has no button, so the lowest one, "1", is turned on.
    EXPECT_EQ(radioRow(zero).checked, "1");
}

TEST(CommandDialogTest, OkReturnsTheChosenRatingAndCancelNothing)
{
    whenModalOpens([](QDialog& dialog) {
        child<QRadioButton>(dialog, "value4")->click();
        child<QPushButton>(dialog, "okButton")->click();
    });
    EXPECT_EQ(CommandDialog::ask(nullptr, 2), 4);

    whenModalOpens([](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(CommandDialog::ask(nullptr, 2), std::nullopt);
}

TEST(DescDialogTest, PromptsForTheSubject)
{
    // The subject keeps its leading space, so the prompt shows two spaces after the colon.
    DescDialog dialog(nullptr, " Armoured Brigade", {}, {});
    EXPECT_EQ(dialog.windowTitle(), "Description Dialog");
    EXPECT_EQ(child<QLabel>(dialog, "promptLabel")->text(), "Enter description for:  Armoured Brigade");
    EXPECT_TRUE(child<QLineEdit>(dialog, "descriptionEdit")->text().isEmpty());
    EXPECT_EQ(dialog.focusWidget(), child<QLineEdit>(dialog, "descriptionEdit"));
    // The description dialog has no Cancel button; Escape and close are covered below.
    EXPECT_EQ(dialog.findChild<QPushButton*>("cancelButton"), nullptr);
}

TEST(DescDialogTest, NamesTheOrganizationUnderThePrompt)
{
    DescDialog dialog(nullptr, " Battalion", "23rd Armoured Brigade", {});
    auto* in = child<QLabel>(dialog, "inLabel");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->text(), "In: 23rd Armoured Brigade");
    QLayout* layout = dialog.layout();
    // The organization line comes directly after the prompt in the dialog's layout.
    EXPECT_EQ(layout->indexOf(in), layout->indexOf(child<QLabel>(dialog, "promptLabel")) + 1);

    // A top item belongs to no organization.
    DescDialog top(nullptr, " Armoured Brigade", {}, {});
    // An empty organization means no "inLabel" is created at all.
    EXPECT_EQ(top.findChild<QLabel*>("inLabel"), nullptr);
}

TEST(DescDialogTest, KeepsTheFirst79Characters)
{
    // 100 characters are typed: 60 "a" followed by 40 "b". Only 79 are kept, which is 60 "a" plus
    // 19 "b".
    const QString typed = QString(60, QLatin1Char('a')) + QString(40, QLatin1Char('b'));
    whenModalOpens([&typed](QDialog& dialog) {
        QTest::keyClicks(child<QLineEdit>(dialog, "descriptionEdit"), typed);
        child<QPushButton>(dialog, "okButton")->click();
    });
    EXPECT_EQ(DescDialog::ask(nullptr, "x", {}, {}), std::string(60, 'a') + std::string(19, 'b'));
}

TEST(DescDialogTest, ReturnsTheTextWhicheverWayItCloses)
{
    // Escape does not discard the text: ask still returns what was typed.
    whenModalOpens([](QDialog& dialog) {
        QTest::keyClicks(child<QLineEdit>(dialog, "descriptionEdit"), "23rd");
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(DescDialog::ask(nullptr, " Battalion", {}, {}), "23rd");

    whenModalOpens([](QDialog& dialog) {
        QTest::keyClicks(child<QLineEdit>(dialog, "descriptionEdit"), "II");
        dialog.close();
    });
    EXPECT_EQ(DescDialog::ask(nullptr, " Corps", {}, {}), "II");

    // Return with nothing typed gives an empty string, not an absent answer.
    whenModalOpens([](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
    EXPECT_EQ(DescDialog::ask(nullptr, " Corps", {}, {}), "");
}

// Types text as a keyboard with the characters on its keys would.
void typeText(QWidget* widget, const QString& text)
{
    // Each key event carries only the character with Qt::Key_unknown, so the edit has to accept
    // input by its text, as with characters no key code names.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

TEST(DescDialogTest, KeepsLatin1AndRefusesWhatAFileLineCannotHold)
{
    // "\xe9" is e acute in Latin-1: shown as such and given back as one byte.
    DescDialog dialog(nullptr, "Br\xe9sil", {}, {});
    // The byte "\xe9" given for the subject is shown as é.
    EXPECT_EQ(child<QLabel>(dialog, "promptLabel")->text(), QString::fromUtf8("Enter description for: Brésil"));
    auto* edit = child<QLineEdit>(dialog, "descriptionEdit");
    typeText(edit, QString::fromUtf8("Sèvres"));
    // The euro sign has no Latin-1 byte and the tab is a control character. Neither ends up in the
    // text.
    typeText(edit, QString::fromUtf8("€\t"));
    // insert bypasses key handling, so the line break is refused by the edit itself. The expected
    // result shows nothing from this paste is kept.
    edit->insert(QStringLiteral("a\nb")); // as a paste of two lines would

    // The text comes back as Latin-1 bytes: è is the single byte "\xe8".
    EXPECT_EQ(dialog.text(), "S\xe8vres");
}

TEST(DescDialogTest, HelpAsksForTheTopicAndKeepsTheDialogOpen)
{
    int helpRequests = 0;
    // The help callback has already run when the click returns, and the dialog stays open for the
    // OK that follows.
    whenModalOpens([&helpRequests](QDialog& dialog) {
        child<QPushButton>(dialog, "helpButton")->click();
        EXPECT_EQ(helpRequests, 1);
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClicks(child<QLineEdit>(dialog, "descriptionEdit"), "7th");
        child<QPushButton>(dialog, "okButton")->click();
    });
    EXPECT_EQ(DescDialog::ask(nullptr, " Division", {}, [&helpRequests] { ++helpRequests; }), "7th");
    EXPECT_EQ(helpRequests, 1);
}

// The two buttons that leave the build, in both dialogs: what they answer,
// whatever was typed or selected; Enter stays OK.
TEST(LeaveBuildButtonsTest, StopOrLeaveTheRestToTheDraws)
{
    // The organization's name and two equally likely alternatives that point at one battalion
    // template.
    OrgTemplate org(3);
    org.setName("$ Regiment");
    OrgTemplate battalion(2);
    battalion.setName("Battalion");
    const std::vector<UnitAlternative> alternatives = {{&battalion, 50}, {&battalion, 50}};
    SuborganizationEntry entry;
    entry.alternatives = alternatives;

    struct Case {
        const char* button;
        const char* caption;
        ChoiceAnswer choice;
        DescriptionAnswer description;
    };
    // Each case names a button, its caption and the answer each dialog gives when that button is
    // pressed.
    const Case cases[] = {
        {"stopAddingButton", "Stop Adding", ChoiceAnswer::stop(), DescriptionAnswer::stop()},
        {"chooseRestAutomaticallyButton", "Choose the Rest Automatically", ChoiceAnswer::automaticForTheRest(),
         DescriptionAnswer::automaticForTheRest()},
    };
    for (const Case& c : cases) {
        // The same action serves both dialogs. A line is selected in the choice dialog, or text is
        // typed in the description dialog, to show the answer ignores it.
        const auto press = [&c](QDialog& dialog) {
            auto* button = child<QPushButton>(dialog, c.button);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), c.caption);
            // Neither button is the default, so Return keeps meaning OK.
            EXPECT_FALSE(button->isDefault());
            if (auto* list = dialog.findChild<QListWidget*>("choiceList"))
                list->setCurrentRow(1);
            else
                QTest::keyClicks(child<QLineEdit>(dialog, "descriptionEdit"), "7th");
            button->click();
        };
        whenModalOpens(press);
        EXPECT_EQ(ChoiceDialog::ask(nullptr, std::string(org.name), entry, {}), c.choice) << c.button;
        whenModalOpens(press);
        EXPECT_EQ(DescDialog::ask(nullptr, " Regiment", {}, {}), c.description) << c.button;
    }

    whenModalOpens([](QDialog& dialog) {
        child<QListWidget>(dialog, "choiceList")->setCurrentRow(1);
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    EXPECT_EQ(ChoiceDialog::ask(nullptr, std::string(org.name), entry, {}), ChoiceAnswer(1));
}

// An organization template and one of its entries for the choice dialog.
class ChoiceDialogTest : public ::testing::Test {
protected:
    // Three unit templates are owned by the fixture, so the alternatives can point at them for the
    // whole test.
    ChoiceDialogTest()
    {
        org.setName("23rd Armoured Brigade");
        for (const char* name : {"Tank Battalion", "Infantry Battalion", "Recce Battalion"}) {
            auto unit = std::make_unique<OrgTemplate>(2);
            unit->setName(name);
            templates.push_back(std::move(unit));
        }
        entry.label = "@ Battalion";
    }

    // Pairs the i-th probability with the i-th template in order. More than three probabilities
    // makes at() throw.
    void setProbabilities(const std::vector<int>& probabilities)
    {
        alternatives.clear();
        std::size_t i = 0;
        for (int probability : probabilities)
            alternatives.push_back({templates.at(i++).get(), probability});
        // The member vector is rebuilt and then reassigned to entry, so each dialog created
        // afterwards sees only the latest probabilities.
        entry.alternatives = alternatives;
    }

    // The texts of the choice list's rows, top to bottom.
    static QStringList lines(QDialog& dialog)
    {
        QStringList result;
        auto* list = child<QListWidget>(dialog, "choiceList");
        for (int row = 0; row < list->count(); ++row)
            result << list->item(row)->text();
        return result;
    }

    OrgTemplate org{3};
    SuborganizationEntry entry;
    std::vector<UnitAlternative> alternatives; // what entry's alternatives view
    std::vector<std::unique_ptr<OrgTemplate>> templates;
};

TEST_F(ChoiceDialogTest, ShowsTheOrganizationTheEntryAndOneLinePerAlternative)
{
    setProbabilities({25, 75});
    ChoiceDialog dialog(nullptr, std::string(org.name), entry, {});
    EXPECT_EQ(dialog.windowTitle(), "Choice Dialog");
    EXPECT_EQ(child<QLabel>(dialog, "inLabel")->text(), "In: 23rd Armoured Brigade");
    EXPECT_EQ(child<QLabel>(dialog, "selectLabel")->text(), "Select: @ Battalion");
    // Each line shows its probability in parentheses before the template's name.
    EXPECT_EQ(lines(dialog), QStringList({"(25%) Tank Battalion", "(75%) Infantry Battalion"}));

    setProbabilities({100});
    ChoiceDialog certain(nullptr, std::string(org.name), entry, {});
    // A single alternative at 100% is shown without the percentage.
    EXPECT_EQ(lines(certain), QStringList({"Tank Battalion"}));
}

TEST_F(ChoiceDialogTest, PreselectsTheFirstLineWhenTheProbabilitiesMakeAHundred)
{
    // The first line is preselected when the probabilities sum to 100 or more: 60+40, 70+50 and
    // 100 give row 0. The sums 80 and 60, and no alternatives at all, give −1.
    const std::vector<std::pair<std::vector<int>, int>> cases = {
        {{60, 40}, 0}, {{70, 50}, 0}, {{100}, 0}, {{50, 30}, -1}, {{60}, -1}, {{}, -1},
    };
    for (const auto& [probabilities, expected] : cases) {
        setProbabilities(probabilities);
        ChoiceDialog dialog(nullptr, std::string(org.name), entry, {});
        EXPECT_EQ(dialog.selectedIndex(), expected) << "probabilities " << ::testing::PrintToString(probabilities);
    }
}

TEST_F(ChoiceDialogTest, OkWithoutASelectionGivesNone)
{
    setProbabilities({50, 30});
    whenModalOpens([](QDialog& dialog) {
        // Focusing the list makes a line current but does not choose it.
        child<QListWidget>(dialog, "choiceList")->setFocus();
        child<QPushButton>(dialog, "okButton")->click();
    });
    // 50+30 preselects nothing, so OK answers the default ChoiceAnswer().
    EXPECT_EQ(ChoiceDialog::ask(nullptr, std::string(org.name), entry, {}), ChoiceAnswer());
}

TEST_F(ChoiceDialogTest, DoubleClickOnALineIsOk)
{
    setProbabilities({30, 30, 40});
    whenModalOpens([](QDialog& dialog) {
        auto* list = child<QListWidget>(dialog, "choiceList");
        // Without this layout pass, visualItemRect could return an empty rectangle for the third
        // line.
        list->doItemsLayout(); // the list lays out its lines lazily
        const QPoint third = list->visualItemRect(list->item(2)).center();
        // A window system sends a click, then the double-click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, third);
        // The double-click closes the dialog as accepted while the action is still running.
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    EXPECT_EQ(ChoiceDialog::ask(nullptr, std::string(org.name), entry, {}), ChoiceAnswer(2));
}

TEST_F(ChoiceDialogTest, EscapeStillReturnsTheSelectedLine)
{
    setProbabilities({60, 40});
    whenModalOpens([](QDialog& dialog) {
        // Row 1 is selected before Escape rejects the dialog.
        child<QListWidget>(dialog, "choiceList")->setCurrentRow(1);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    });
    // Even a rejected dialog answers the selected line.
    EXPECT_EQ(ChoiceDialog::ask(nullptr, std::string(org.name), entry, {}), ChoiceAnswer(1));

    whenModalOpens([](QDialog& dialog) { dialog.close(); });
    // 60+40 preselects row 0, so closing without touching anything answers 0.
    EXPECT_EQ(ChoiceDialog::ask(nullptr, std::string(org.name), entry, {}), ChoiceAnswer(0));
}

TEST_F(ChoiceDialogTest, HelpAsksForTheTopicAndKeepsTheDialogOpen)
{
    setProbabilities({60, 40});
    int helpRequests = 0;
    whenModalOpens([&helpRequests](QDialog& dialog) {
        child<QPushButton>(dialog, "helpButton")->click();
        EXPECT_TRUE(dialog.isVisible());
        child<QPushButton>(dialog, "okButton")->click();
    });
    EXPECT_EQ(ChoiceDialog::ask(nullptr, std::string(org.name), entry, [&helpRequests] { ++helpRequests; }),
              ChoiceAnswer(0));
    EXPECT_EQ(helpRequests, 1);
}

} // namespace
} // namespace kestrel::ui
