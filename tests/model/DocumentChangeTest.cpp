// Undo and redo of every document change: k changes and k undos give back
// the document's bytes, redos give the bytes after, and any mix of new
// changes, undos and redos ends where replaying the surviving changes ends.
#include "model/DocumentChange.h"
#include "model/Clipboard.h"
#include "model/CreatedOrg.h"
#include "model/UndoHistory.h"

#include "support/ModelTestSupport.h"
#include "support/RecordingObserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <utility>

namespace kestrel {
namespace {

using test::readText;
using test::writeText;

// A built brigade (Israeli) and, after it, an Egyptian company and platoon,
// so that the side and level rules have something to refuse.
std::string startText()
{
    // Binary mode keeps the fixture's "\r\n" bytes, so writeText output can be compared with this
    // text exactly.
    std::ifstream in(std::string(KESTREL_FIXTURES) + "/brigade-seed1.org", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The three appended items take serials 32 to 34 and are always the last top-level items,
    // which RefusalsOfTheRules relies on.
    return text.str()
           + "C2310001 32 5 Egyptian Company\r\n"
             "    P23101 33 5 Egyptian Platoon\r\n"
             "    End\r\n"
             "P23101 34 5 Lone Platoon\r\n";
}

// Pre-order over every top-level subtree; Op indices pick from this list.
std::vector<CreatedUnit*> allItems(const CreatedList& document)
{
    std::vector<CreatedUnit*> all;
    for (const auto& item : document.items())
        item->collectAll(all);
    return all;
}

// A change described by pre-order positions, so that it can be planned again
// on another document in the same state.
struct Op {
    // Selects the case in plan: 0 to 5 are moves, 6 to 13 other edits, and anything else a date
    // change.
    int kind = 0;
    // Reduced modulo the item count in plan, so any random value picks some item.
    std::size_t item = 0;
    std::size_t other = 0;
    // Parameter for rename, morale, rating, relocation position and date, reduced to each one's
    // range in plan.
    int value = 0;
};

// 14, the last kind, reaches the default branch of plan.
constexpr int kKinds = 15;

PlannedChange plan(CreatedList& document, const Op& op)
{
    // Recomputed on each call, so the same Op planned on documents in the same state picks the
    // same items; replay depends on this.
    const std::vector<CreatedUnit*> all = allItems(document);
    if (all.empty())
        return planPaste(document, nullptr, copyText(*test::makeItem(0, 22101, "New")));
    CreatedUnit& item = *all[op.item % all.size()];
    CreatedUnit& other = *all[op.other % all.size()];
    constexpr EditOp kMoves[] = {EditOp::MoveUp,       EditOp::MoveDown, EditOp::MoveToTop,
                                 EditOp::MoveToBottom, EditOp::Raise,    EditOp::Lower};
    switch (op.kind) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5: return planMove(document, item, kMoves[op.kind]);
    case 6: return planRemove(document, item);
    case 7: return planRemove(document, item, "Cut");
    // setName drops "(x)", so the name stays non-blank and the rename is not refused.
    case 8: return planRename(item, "Renamed (x) " + std::to_string(op.value));
    // 1 to 10, inside the range MoraleOutOfRange allows; the rating below keeps to 1 to 5.
    case 9: return planMorale(item, 1 + op.value % 10);
    case 10: return planCommandRating(item, 1 + op.value % 5);
    case 11: return planPaste(document, &item, copyText(other));
    case 12: return planDuplicate(document, item);
    case 13: {
        // other itself if it is an organization, otherwise its parent; null means the top level.
        CreatedOrg* parent = other.asOrg() != nullptr ? other.asOrg() : other.parent();
        const std::size_t size = parent != nullptr ? parent->children().size() : document.items().size();
        // Modulo size + 1, so the position can also be the end.
        return planRelocate(document, item, TreePlace{parent, static_cast<std::size_t>(op.value) % (size + 1)});
    }
    // Month 1 to 12 and year 40 to 45.
    default: return {makeDateChange(MonthYear{1 + op.value % 12, 40 + op.value % 6}), EditRefusal::None};
    }
}

// A random change that the rules allow, applied through the history.
Op pushRandom(CreatedList& document, UndoHistory& history, std::mt19937& random)
{
    // Draws Ops until one plans a change; refused draws also use up random numbers, so the result
    // depends only on the seed and the document.
    for (;;) {
        Op op{static_cast<int>(random() % kKinds), random(), random(), static_cast<int>(random() % 1000)};
        PlannedChange planned = plan(document, op);
        if (planned.change) {
            history.push(std::move(planned.change), document);
            return op;
        }
    }
}

// Starts from a fresh copy of startText and applies directly, with no history, to get the state
// the surviving Ops should produce.
std::string replay(const std::vector<Op>& ops)
{
    CreatedList document;
    EXPECT_TRUE(readText(document, startText()));
    for (const Op& op : ops) {
        PlannedChange planned = plan(document, op);
        EXPECT_TRUE(planned.change) << "op " << op.kind;
        if (planned.change)
            planned.change->apply(document, nullptr);
    }
    return writeText(document);
}

TEST(DocumentChangeTest, UndoingEveryChangeGivesBackTheBytes)
{
    // count is 1 + seed % 25, so runs have 1 to 25 changes.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        CreatedList document;
        ASSERT_TRUE(readText(document, startText()));
        UndoHistory history;
        const int count = 1 + static_cast<int>(seed % 25);
        // states[i] is the document after i changes; states[0] is the start.
        std::vector<std::string> states{writeText(document)};
        for (int i = 0; i < count; ++i) {
            pushRandom(document, history, random);
            states.push_back(writeText(document));
        }
        // i runs from count - 1 down to 0, so the k-th undo must give states[count - k].
        for (int i = count; i-- > 0;) {
            ASSERT_TRUE(history.undo(document));
            ASSERT_EQ(writeText(document), states[static_cast<std::size_t>(i)]) << "seed " << seed << " undo to " << i;
        }
        // Once every change is undone there is nothing left, and undo reports it.
        EXPECT_FALSE(history.undo(document));
        for (int i = 1; i <= count; ++i) {
            ASSERT_TRUE(history.redo(document));
            ASSERT_EQ(writeText(document), states[static_cast<std::size_t>(i)]) << "seed " << seed << " redo to " << i;
        }
        EXPECT_FALSE(history.redo(document));
    }
}

// Every kind of change, applied and reverted, tells its observer each step
// in order, so that a view kept from the notifications alone shows the
// document after each of them; and each says what it changed.
TEST(DocumentChangeTest, EveryChangeTellsItsObserverEachStepInOrder)
{
    // Outside the seed loop, but the revert loop empties it for each seed.
    std::vector<std::unique_ptr<DocumentChange>> done;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        std::mt19937 random(seed);
        CreatedList document;
        ASSERT_TRUE(readText(document, startText()));
        // The observer keeps its own view of document, built from notifications; expectInStep
        // compares the two.
        test::RecordingObserver view(document);
        std::vector<int> kinds;
        for (int i = 0; i < 12; ++i) {
            const Op op{static_cast<int>(random() % kKinds), random(), random(), static_cast<int>(random() % 1000)};
            PlannedChange planned = plan(document, op);
            if (!planned.change)
                continue;
            // Cleared so that heard holds only this apply's notifications.
            view.heard.clear();
            planned.change->apply(document, &view);
            view.expectInStep("apply of kind " + std::to_string(op.kind) + ", seed " + std::to_string(seed));
            const std::vector<std::string> applied = view.heard;
            EXPECT_FALSE(applied.empty()) << "kind " << op.kind;
            const auto heardWord = [&applied](const char* word) {
                return std::find(applied.begin(), applied.end(), word) != applied.end();
            };
            if (op.kind == 8) {
                EXPECT_TRUE(heardWord("rename"));
            }
            if (op.kind == 9 || op.kind == 10) {
                EXPECT_TRUE(heardWord("change"));
            }
            // kKinds - 1 is 14, the date change from plan's default branch.
            if (op.kind == kKinds - 1) {
                EXPECT_TRUE(heardWord("date"));
            }
            done.push_back(std::move(planned.change));
            kinds.push_back(op.kind);
        }
        // Reverted newest first, so each revert sees the document state its change left.
        while (!done.empty()) {
            done.back()->revert(document, &view);
            view.expectInStep("revert of kind " + std::to_string(kinds.back()) + ", seed " + std::to_string(seed));
            done.pop_back();
            kinds.pop_back();
        }
        // Also relies on readText then writeText giving back startText's bytes.
        EXPECT_EQ(writeText(document), startText());
    }
}

TEST(DocumentChangeTest, MixedUndoAndRedoAgreeWithReplayingTheSurvivingChanges)
{
    for (unsigned seed = 100; seed < 130; ++seed) {
        std::mt19937 random(seed);
        CreatedList document;
        ASSERT_TRUE(readText(document, startText()));
        UndoHistory history;
        std::vector<Op> done;
        std::vector<Op> undone;
        for (int step = 0; step < 40; ++step) {
            // 0 tries undo, 1 tries redo, and 2 or 3 push a new change; an undo or redo with
            // nothing to do falls through and changes nothing.
            const unsigned action = random() % 4;
            if (action == 0 && history.undo(document)) {
                undone.push_back(done.back());
                done.pop_back();
            } else if (action == 1 && history.redo(document)) {
                done.push_back(undone.back());
                undone.pop_back();
            } else if (action >= 2) {
                done.push_back(pushRandom(document, history, random));
                // A new change drops the redo list, as the history does.
                undone.clear();
            }
            // After each step, history.index() must equal the number of changes in effect.
            ASSERT_EQ(history.index(), done.size());
        }
        // The live document must match a fresh one with only the surviving Ops applied in order.
        EXPECT_EQ(writeText(document), replay(done)) << "seed " << seed;
    }
}

TEST(DocumentChangeTest, NamesCleanStateAndDroppedRedos)
{
    CreatedList document;
    ASSERT_TRUE(readText(document, startText()));
    UndoHistory history;
    CreatedUnit& first = *document.items()[0];
    EXPECT_TRUE(history.isClean());
    history.push(planRename(first, "A").change, document);
    history.push(planMorale(first, 3).change, document);
    // Each change carries the name shown in the undo and redo text.
    EXPECT_EQ(history.undoName(), "Change Morale");
    // Marks the state after both changes as the saved one; undo leaves it and redo comes back to
    // it.
    history.setClean();
    ASSERT_TRUE(history.undo(document));
    EXPECT_FALSE(history.isClean());
    EXPECT_EQ(history.redoName(), "Change Morale");
    ASSERT_TRUE(history.redo(document));
    EXPECT_TRUE(history.isClean());
    // A new change after an undo drops the redo; the saved state is gone.
    ASSERT_TRUE(history.undo(document));
    // The push drops the redo that led back to the saved state, so no reachable state is clean any
    // more.
    history.push(planRemove(document, first).change, document);
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.undoName(), "Delete");
    EXPECT_FALSE(history.isClean());
    ASSERT_TRUE(history.undo(document));
    EXPECT_FALSE(history.isClean());
}

TEST(DocumentChangeTest, DeleteMovesTheSubtreeIntoTheChange)
{
    CreatedList document;
    ASSERT_TRUE(readText(document, startText()));
    UndoHistory history;
    CreatedUnit* brigade = document.items()[0].get();
    history.push(planRemove(document, *brigade).change, document);
    // The removed subtree is kept in the change, so undo puts back the same object.
    ASSERT_TRUE(history.undo(document));
    // The very same object comes back, not a copy.
    EXPECT_EQ(document.items()[0].get(), brigade);
}

TEST(DocumentChangeTest, RefusalsOfTheRules)
{
    CreatedList document;
    ASSERT_TRUE(readText(document, startText()));
    CreatedUnit& brigade = *document.items()[0];
    const std::size_t count = document.items().size();
    // startText appends the Egyptian company and the lone platoon last.
    CreatedUnit& egyptianCompany = *document.items()[count - 2];
    CreatedUnit& lone = *document.items()[count - 1];
    // A top-level item has no parent to rise out of.
    EXPECT_EQ(planMove(document, brigade, EditOp::Raise).refusal, EditRefusal::CannotRaise);
    // The only text is a group, so the saved name would be blank.
    EXPECT_EQ(planRename(brigade, "(only this)").refusal, EditRefusal::BlankName);
    // A platoon of kind 1 is not a leader and has nothing below it.
    EXPECT_EQ(planCommandRating(lone, 3).refusal, EditRefusal::NoLeaders);
    // Into its own subtree, into the other side, into an organization of its
    // own level: all refused.
    CreatedOrg* battalion = brigade.asOrg()->children()[1]->asOrg();
    EXPECT_EQ(planRelocate(document, brigade, TreePlace{battalion, 0}).refusal, EditRefusal::CannotMoveThere);
    EXPECT_EQ(planRelocate(document, lone, TreePlace{brigade.asOrg(), 0}).refusal, EditRefusal::CannotMoveThere);
    EXPECT_EQ(planRelocate(document, brigade, TreePlace{egyptianCompany.asOrg(), 0}).refusal,
              EditRefusal::CannotMoveThere);
    // Same side, and position 1 is after the company's only platoon, so this one is allowed.
    EXPECT_EQ(planRelocate(document, lone, TreePlace{egyptianCompany.asOrg(), 1}).refusal, EditRefusal::None);
}

// Morale and command rating outside their ranges are refused by the model
// itself, whatever a front end lets through; the document stays as it was.
TEST(DocumentChangeTest, MoraleAndCommandRatingOutsideTheirRangesAreRefused)
{
    CreatedList document;
    ASSERT_TRUE(readText(document, startText()));
    CreatedUnit& brigade = *document.items()[0];
    const std::string before = writeText(document);
    // The range bounds 1 and 10 and the values just outside them.
    const std::pair<int, EditRefusal> morales[] = {
        {-3, EditRefusal::MoraleOutOfRange},
        {0, EditRefusal::MoraleOutOfRange},
        {1, EditRefusal::None},
        {10, EditRefusal::None},
        {11, EditRefusal::MoraleOutOfRange},
    };
    for (const auto& [value, refusal] : morales) {
        const PlannedChange planned = planMorale(brigade, value);
        EXPECT_EQ(planned.refusal, refusal) << value;
        // A change exists exactly when there is no refusal.
        EXPECT_EQ(planned.change == nullptr, refusal != EditRefusal::None) << value;
    }
    const std::pair<int, EditRefusal> ratings[] = {
        {-1, EditRefusal::RatingOutOfRange},
        {0, EditRefusal::RatingOutOfRange},
        {1, EditRefusal::None},
        {5, EditRefusal::None},
        {6, EditRefusal::RatingOutOfRange},
    };
    for (const auto& [value, refusal] : ratings) {
        const PlannedChange planned = planCommandRating(brigade, value);
        EXPECT_EQ(planned.refusal, refusal) << value;
        EXPECT_EQ(planned.change == nullptr, refusal != EditRefusal::None) << value;
    }
    EXPECT_EQ(refusalText(EditRefusal::MoraleOutOfRange), "Morale must be from 1 to 10");
    EXPECT_EQ(refusalText(EditRefusal::RatingOutOfRange), "Command rating must be from 1 to 5");
    // No refused plan touched the document.
    EXPECT_EQ(writeText(document), before);
}

#ifndef NDEBUG
// A change refers to its item by recorded place. Applied or reverted in a
// state of the document other than its own, it fails at once instead of
// moving, taking or putting back whatever stands at that place now.
TEST(DocumentChangeDeathTest, AStaleRecordedPlaceFailsLoudly)
{
    // Applies a change that nothing keeps, out of the order of the stale one.
    const auto meanwhile = [](CreatedList& document, PlannedChange planned) {
        // planned is taken by value, so its change is applied and then dropped with it.
        planned.change->apply(document, nullptr);
    };
    const auto itemAt = [](CreatedList& document, std::size_t index) -> CreatedUnit& {
        // Index into the top level of the three-platoon document used by every case.
        return *document.items()[index];
    };
    struct Case {
        const char* title;
        std::function<void(CreatedList&)> run;
    };
    const Case cases[] = {
        {"move applied after its item moved",
         [&](CreatedList& document) {
             // Recorded for Z at index 2; the MoveToTop below moves Z, so the recorded place no
             // longer holds it.
             auto stale = planMove(document, itemAt(document, 2), EditOp::MoveUp).change;
             meanwhile(document, planMove(document, itemAt(document, 2), EditOp::MoveToTop));
             stale->apply(document, nullptr);
         }},
        {"move reverted after another item left",
         [&](CreatedList& document) {
             // After this apply Z is at index 1; removing X shifts every item, so the revert finds
             // the wrong one there.
             auto stale = planMove(document, itemAt(document, 2), EditOp::MoveUp).change;
             stale->apply(document, nullptr);
             meanwhile(document, planRemove(document, itemAt(document, 0)));
             stale->revert(document, nullptr);
         }},
        {"delete applied after the item before it left",
         [&](CreatedList& document) {
             // Recorded for Y at index 1; once X is removed, Z stands at that place.
             auto stale = planRemove(document, itemAt(document, 1)).change;
             meanwhile(document, planRemove(document, itemAt(document, 0)));
             stale->apply(document, nullptr);
         }},
        {"delete reverted past the end of a shorter list",
         [&](CreatedList& document) {
             // Z's recorded place is index 2; after X also goes only Y is left, so index 2 is past
             // the end.
             auto stale = planRemove(document, itemAt(document, 2)).change;
             stale->apply(document, nullptr);
             meanwhile(document, planRemove(document, itemAt(document, 0)));
             stale->revert(document, nullptr);
         }},
        {"insert reverted after its item moved",
         [&](CreatedList& document) {
             std::vector<std::unique_ptr<CreatedUnit>> items;
             items.push_back(test::makeItem(0, 22101, "N"));
             // N goes in at index 0; after MoveToBottom, Y is at index 0 when the revert comes.
             auto stale = makeInsert(TreePlace{nullptr, 0}, std::move(items), "Paste");
             stale->apply(document, nullptr);
             meanwhile(document, planMove(document, itemAt(document, 0), EditOp::MoveToBottom));
             stale->revert(document, nullptr);
         }},
        {"insert applied past the end of the list",
         [&](CreatedList& document) {
             std::vector<std::unique_ptr<CreatedUnit>> items;
             items.push_back(test::makeItem(0, 22101, "N"));
             // The list holds three items, so 3 is its end and 4 lies past it.
             makeInsert(TreePlace{nullptr, 4}, std::move(items), "Paste")->apply(document, nullptr);
         }},
    };
    for (const Case& c : cases) {
        CreatedList document;
        // Three top-level platoons X, Y and Z with serials 0 to 2 and next serial 3.
        ASSERT_TRUE(readText(document, "1\n3\n6 48\nP22101 0 6 X\nP22101 1 6 Y\nP22101 2 6 Z\n"));
        // Runs in a child process and passes only if it dies with a message containing "recorded
        // place".
        EXPECT_DEATH(c.run(document), "recorded place") << c.title;
    }
}
#endif

} // namespace
} // namespace kestrel
