/*
 * Tests copying a subtree to clipboard text and pasting it back. copyText turns items into text
 * and readCopy turns it back into items; pastePlace picks where they go from the selection, and
 * planPaste and planPasteInto build an undoable change or a refusal. A pasted subtree keeps every
 * field except its serial numbers, which the target document hands out anew. The pushed change
 * must undo and redo to the exact written bytes. Where an item lands depends on its level and side
 * and on what the selected item's parent can hold.
 */
#include "model/Clipboard.h"
#include "model/CreatedOrg.h"
#include "model/TreeWalk.h"
#include "model/UndoHistory.h"

#include "support/ModelTestSupport.h"
#include "support/OrgExample.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

using test::readText;
using test::shape;
using test::writeText;

// Every field of the two subtrees but the serial numbers, in pre-order.
std::string withoutSerials(const CreatedUnit& item)
{
    std::string text;
    // Each unit adds "level reference morale name;", so two subtrees compare equal only when the
    // same fields come in the same order; returning Descend takes the walk into every child.
    walkPreOrder(item, [&text](const CreatedUnit& unit) {
        text += std::to_string(unit.level) + ' ' + std::to_string(unit.referenceNumber) + ' '
                + std::to_string(unit.morale) + ' ' + unit.name.str() + ';';
        return WalkStep::Descend;
    });
    return text;
}

std::vector<int> serials(const CreatedUnit& item)
{
    std::vector<int> numbers;
    // Same pre-order as withoutSerials, so entry i of both describes the same unit.
    walkPreOrder(item, [&numbers](const CreatedUnit& unit) {
        numbers.push_back(unit.serialNumber);
        return WalkStep::Descend;
    });
    return numbers;
}

TEST(ClipboardTest, RoundTripBetweenTwoDocumentsWithFreshSerialNumbers)
{
    CreatedList source;
    ASSERT_TRUE(readText(source, test::kOrgExample));
    const CreatedUnit& battalion = *source.items()[0];
    // labelsText indents each level by four more spaces, which is how the expected string shows
    // the company's platoons under it.
    const std::string text = copyText(battalion);
    EXPECT_EQ(labelsText(battalion),
              "1st Battalion\n    HQ\n    1st Company\n        1st Platoon\n        2nd Platoon\n");

    CreatedList target;
    // The target's second line, 40, is its next serial number, so every pasted serial must start
    // there rather than come from the source.
    ASSERT_TRUE(readText(target, "1\r\n40\r\n6 48\r\nP22105 3 7 Other\r\n"));
    // Captured before the push so that the undo below can be compared byte for byte.
    const std::string before = writeText(target);
    UndoHistory history;
    // The selection is "Other", the only top-level item, so the paste goes after it at index 1.
    PlannedChange paste = planPaste(target, target.items()[0].get(), text);
    ASSERT_TRUE(paste.change);
    // push applies the change as well as recording it, which is why the shape check right after
    // already sees the battalion.
    history.push(std::move(paste.change), target);
    ASSERT_EQ(shape(target.items()), "Other 1st Battalion(HQ 1st Company(1st Platoon 2nd Platoon))");
    const CreatedUnit& pasted = *target.items()[1];
    EXPECT_EQ(withoutSerials(pasted), withoutSerials(battalion));
    // Numbered by the target's rule: its next serial numbers, in pre-order.
    EXPECT_EQ(serials(pasted), (std::vector<int>{40, 41, 42, 43, 44}));
    EXPECT_EQ(target.nextSerialNumber, 45);
    const std::string after = writeText(target);

    // Undo must also put back nextSerialNumber, since writeText output is compared whole.
    ASSERT_TRUE(history.undo(target));
    EXPECT_EQ(writeText(target), before);
    ASSERT_TRUE(history.redo(target));
    EXPECT_EQ(writeText(target), after);
}

TEST(ClipboardTest, PastePlaces)
{
    // A battalion (HQ, company of two platoons), a lone platoon.
    CreatedList document;
    ASSERT_TRUE(readText(document, test::kOrgExample));
    CreatedOrg& battalion = *document.items()[0]->asOrg();
    CreatedOrg& company = *battalion.children()[1]->asOrg();
    CreatedUnit& platoon = *company.children()[0];
    // Single-item texts that differ only in level or nation; nations 22 and 23 are on different
    // sides, as CreatedUnitTest checks.
    const std::string israeliPlatoon = copyText(*test::makeItem(0, 22101, "x"));
    const std::string israeliCompany = copyText(*test::makeItem(1, 2210001, "x"));
    const std::string egyptianPlatoon = copyText(*test::makeItem(0, 23101, "x"));
    // text is a reference, so each case must name one of the strings above, which outlive the
    // table.
    struct Case {
        const char* what;
        CreatedUnit* selection;
        const std::string& text;
        CreatedOrg* parent;
        std::size_t position;
    };
    // position is an index among the parent's children, or among the top-level items when parent
    // is null; for example, an Israeli platoon with the first platoon selected goes into the
    // company at 1, right after it.
    const Case cases[] = {
        {"no selection: end of the top level", nullptr, israeliPlatoon, nullptr, 2},
        {"after a platoon in its company", &platoon, israeliPlatoon, &company, 1},
        {"a company after the company in its battalion", &company, israeliCompany, &battalion, 2},
        {"a company cannot stand in a company: top level", &platoon, israeliCompany, nullptr, 1},
        {"other side: top level after the battalion", &platoon, egyptianPlatoon, nullptr, 1},
        {"top level holds anything", &battalion, egyptianPlatoon, nullptr, 1},
        {"a top-level organization that could hold it: after it, not into it", &battalion, israeliPlatoon, nullptr, 1},
    };
    for (const Case& c : cases) {
        // pastePlace works on the parsed copy, not the text, so a bad text can be weeded out by
        // readCopy first.
        const TreePlace place = pastePlace(document, c.selection, readCopy(c.text));
        EXPECT_EQ(place.parent, c.parent) << c.what;
        EXPECT_EQ(place.position, c.position) << c.what;
    }
    // Into the company when it is selected and cannot take a sibling of its own.
    CreatedList nested;
    ASSERT_TRUE(
        readText(nested, "1\r\n9\r\n6 48\r\nB2220001 0 6 B\r\n    C2210001 1 6 C\r\n        End\r\n    End\r\n"));
    // nested is a battalion B holding one company C, which has no children.
    CreatedOrg& innerCompany = *nested.items()[0]->asOrg()->children()[0]->asOrg();
    // A company copy with the inner company selected is expected to land in the battalion B.
    const TreePlace into = pastePlace(nested, &innerCompany, readCopy(copyText(*test::makeItem(1, 2210001, "x"))));
    EXPECT_EQ(into.parent, nested.items()[0]->asOrg());
    // A platoon copy with the same selection is also expected in the battalion, innerCompany's
    // parent.
    const TreePlace intoCompany = pastePlace(nested, &innerCompany, readCopy(israeliPlatoon));
    EXPECT_EQ(intoCompany.parent, innerCompany.parent());

    // A file may put a battalion inside a company: a company pasted with the
    // battalion selected cannot go beside it, so it goes at the end of the
    // battalion.
    CreatedList odd;
    // Company C at the top level holds battalion B, which holds one platoon P.
    ASSERT_TRUE(readText(odd, "1\r\n9\r\n6 48\r\nC2210001 0 6 C\r\n    B2220001 1 6 B\r\n        P22101 2 6 P\r\n"
                              "        End\r\n    End\r\n"));
    CreatedOrg& oddBattalion = *odd.items()[0]->asOrg()->children()[0]->asOrg();
    const TreePlace intoBattalion = pastePlace(odd, &oddBattalion, readCopy(israeliCompany));
    EXPECT_EQ(intoBattalion.parent, &oddBattalion);
    // B holds only P, so its end is position 1.
    EXPECT_EQ(intoBattalion.position, 1u);
}

TEST(ClipboardTest, PasteRefusals)
{
    CreatedList document;
    ASSERT_TRUE(readText(document, test::kOrgExample));
    CreatedOrg& battalion = *document.items()[0]->asOrg();
    CreatedUnit& lone = *document.items()[1];
    const std::string israeliPlatoon = copyText(*test::makeItem(0, 22101, "x"));
    // Empty text, non-file text, a header with no item, an item line with broken fields, and a
    // header starting with 2 instead of 1; each const char* is copied into text.
    for (const std::string text : {"", "not a file", "1\r\n0\r\n6 48\r\n", "1\r\n0\r\n6 48\r\nP22101 zz\r\n",
                                   "2\r\n0\r\n6 48\r\nP22101 0 6 A\r\n"}) {
        // Both planners must refuse in the same way, whether the paste goes beside the selection
        // or into it.
        EXPECT_EQ(planPaste(document, &lone, text).refusal, EditRefusal::NothingToPaste) << text;
        EXPECT_EQ(planPasteInto(battalion, text).refusal, EditRefusal::NothingToPaste) << text;
    }
    // lone is a platoon, not an organization, so nothing can go into it.
    EXPECT_EQ(planPasteInto(lone, israeliPlatoon).refusal, EditRefusal::CannotPasteInto);
    // 23101 is on the other side from the Israeli battalion.
    EXPECT_EQ(planPasteInto(battalion, copyText(*test::makeItem(0, 23101, "x"))).refusal, EditRefusal::CannotPasteInto);
    // A battalion copy cannot go into a battalion.
    EXPECT_EQ(planPasteInto(battalion, copyText(battalion)).refusal, EditRefusal::CannotPasteInto);
    // A successful plan carries a change rather than only a refusal.
    EXPECT_TRUE(planPasteInto(battalion, israeliPlatoon).change);
}

} // namespace
} // namespace kestrel
