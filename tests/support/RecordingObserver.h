// A document observer without Qt that checks what it hears as a view would
// need it: every "about to" is followed by its "done" with the same
// arguments before anything else, and a mirror of the tree kept from the
// notifications alone matches the document after every step.
#pragma once

#include "model/CreatedList.h"
#include "model/CreatedOrg.h"
#include "model/DocumentObserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kestrel::test {

class RecordingObserver : public DocumentObserver {
public:
    // The mirror starts as a snapshot of the document at construction. From then on only
    // notifications change it.
    explicit RecordingObserver(const CreatedList& document) : document_(document) { mirrorAll(); }

    // Every notification so far, one word each ("remove", "insert", "move",
    // "rename", "change", "date"), for the checks of a single change.
    std::vector<std::string> heard;

    // The mirror equals the document, and no step is left open.
    void expectInStep(const std::string& where) const
    {
        EXPECT_EQ(pending_, Pending::None) << where;
        // Rebuilt from the document with the same collect() as the mirror, so any mismatch points
        // to a missing, wrong or misplaced notification.
        std::map<const CreatedOrg*, std::vector<CreatedUnit*>> actual;
        collect(nullptr, actual);
        EXPECT_EQ(mirror_, actual) << where;
    }

    void aboutToRemove(CreatedOrg* parent, std::size_t first, std::size_t count) override
    {
        begin(Pending::Remove, parent, first, count);
        // ASSERT leaves only this function. pending_ is already set, so the matching removed()
        // still closes the step.
        ASSERT_LE(first + count, mirror_[parent].size());
        // Checks that the document still holds the mirrored items, meaning nothing was removed
        // before the notice.
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_EQ(mirror_[parent][first + i], list(parent)[first + i].get()) << "about to remove a wrong item";
    }
    void removed(CreatedOrg* parent, std::size_t first, std::size_t count) override
    {
        if (!end(Pending::Remove, parent, first, count))
            return;
        auto& items = mirror_[parent];
        // Subtrees of removed organizations are dropped from the mirror before erasing. Otherwise
        // stale keys would remain that the rebuilt map in expectInStep lacks.
        for (std::size_t i = first; i < first + count; ++i)
            forget(items[i]);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(first),
                    items.begin() + static_cast<std::ptrdiff_t>(first + count));
        heard.emplace_back("remove");
    }
    void aboutToInsert(CreatedOrg* parent, std::size_t first, std::size_t count) override
    {
        begin(Pending::Insert, parent, first, count);
        EXPECT_LE(first, mirror_[parent].size());
        EXPECT_EQ(list(parent).size(), mirror_[parent].size()) << "inserted before its notice";
    }
    void inserted(CreatedOrg* parent, std::size_t first, std::size_t count) override
    {
        if (!end(Pending::Insert, parent, first, count))
            return;
        auto& items = mirror_[parent];
        // Example: a mirror of 2 items with first=1, count=2 needs 4 in the document. Document
        // items 1 and 2 are inserted at the same positions.
        ASSERT_EQ(list(parent).size(), items.size() + count);
        for (std::size_t i = first; i < first + count; ++i) {
            CreatedUnit* item = list(parent)[i].get();
            items.insert(items.begin() + static_cast<std::ptrdiff_t>(i), item);
            // An inserted organization may arrive with children, so its whole subtree is mirrored
            // from the document.
            mirrorSubtree(item);
        }
        heard.emplace_back("insert");
    }
    void aboutToMove(CreatedOrg* fromParent, std::size_t from, CreatedOrg* toParent, std::size_t to) override
    {
        // A move is begun as a one-item step at its source. parent_ and first_ hold the source
        // list and index.
        begin(Pending::Move, fromParent, from, 1);
        ASSERT_LT(from, mirror_[fromParent].size());
        moving_ = mirror_[fromParent][from];
        EXPECT_EQ(moving_, list(fromParent)[from].get());
        toParent_ = toParent;
        to_ = to;
    }
    void moved(CreatedUnit& item) override
    {
        // moved() receives only the item, so the stored source is passed to pass the argument
        // match in end().
        if (!end(Pending::Move, parent_, first_, 1))
            return;
        EXPECT_EQ(&item, moving_);
        auto& from = mirror_[parent_];
        // Erasing before inserting treats to_ as the position after the item left. For example,
        // moving index 0 to 2 in [a b c] gives [b c a].
        from.erase(from.begin() + static_cast<std::ptrdiff_t>(first_));
        auto& to = mirror_[toParent_];
        ASSERT_LE(to_, to.size());
        to.insert(to.begin() + static_cast<std::ptrdiff_t>(to_), &item);
        // The item's parent must already be updated when moved() is sent.
        EXPECT_EQ(item.parent(), toParent_);
        heard.emplace_back("move");
    }
    void renamed(CreatedUnit& item) override { touched(item, "rename"); }
    void changed(CreatedUnit& item) override { touched(item, "change"); }
    void dateChanged() override
    {
        EXPECT_EQ(pending_, Pending::None);
        heard.emplace_back("date");
    }

private:
    enum class Pending { None, Remove, Insert, Move };

    // A null parent stands for the document's top-level list.
    std::span<const std::unique_ptr<CreatedUnit>> list(const CreatedOrg* parent) const
    {
        if (parent != nullptr)
            return parent->children();
        return document_.items();
    }

    void begin(Pending kind, CreatedOrg* parent, std::size_t first, std::size_t count)
    {
        EXPECT_EQ(pending_, Pending::None) << "a step began inside another";
        pending_ = kind;
        parent_ = parent;
        first_ = first;
        count_ = count;
        // The parent must be the top level or an organization already in the mirror.
        EXPECT_TRUE(parent == nullptr || mirror_.contains(parent)) << "a list the view does not know";
    }
    // False (with a failure) when the step had not begun: the mirror is
    // then left alone.
    bool end(Pending kind, CreatedOrg* parent, std::size_t first, std::size_t count)
    {
        // end() must repeat begin()'s kind and exact arguments. pending_ is cleared either way, so
        // one bad pair does not fail every later step.
        const bool begun = pending_ == kind && parent == parent_ && first == first_ && count == count_;
        EXPECT_TRUE(begun) << "a step ended that had not begun as it ends";
        pending_ = Pending::None;
        return begun;
    }
    void touched(CreatedUnit& item, const char* word)
    {
        EXPECT_EQ(pending_, Pending::None);
        EXPECT_TRUE(known(item)) << word << " of an item the view does not show";
        heard.emplace_back(word);
    }
    bool known(const CreatedUnit& item) const
    {
        // An item counts as shown when its parent's mirrored list contains it.
        const auto found = mirror_.find(item.parent());
        return found != mirror_.end()
               && std::find(found->second.begin(), found->second.end(), &item) != found->second.end();
    }

    void mirrorAll()
    {
        mirror_.clear();
        collect(nullptr, mirror_);
    }
    void mirrorSubtree(CreatedUnit* item)
    {
        if (CreatedOrg* org = item->asOrg())
            collect(org, mirror_);
    }
    void forget(CreatedUnit* item)
    {
        CreatedOrg* org = item->asOrg();
        if (org == nullptr)
            return;
        // Recurses so that entries of nested organizations go as well.
        for (CreatedUnit* child : mirror_[org])
            forget(child);
        mirror_.erase(org);
    }
    void collect(const CreatedOrg* parent, std::map<const CreatedOrg*, std::vector<CreatedUnit*>>& into) const
    {
        // Creates the entry even with no children, so empty organizations have keys in both the
        // mirror and the rebuilt map.
        auto& items = into[parent];
        for (const auto& item : list(parent)) {
            items.push_back(item.get());
            if (const CreatedOrg* org = item->asOrg())
                collect(org, into);
        }
    }

    const CreatedList& document_;
    std::map<const CreatedOrg*, std::vector<CreatedUnit*>> mirror_;
    Pending pending_ = Pending::None;
    CreatedOrg* parent_ = nullptr;
    std::size_t first_ = 0;
    std::size_t count_ = 0;
    // moving_, toParent_ and to_ carry the move from aboutToMove() to moved().
    CreatedUnit* moving_ = nullptr;
    CreatedOrg* toParent_ = nullptr;
    std::size_t to_ = 0;
};

} // namespace kestrel::test
