#include "model/DocumentChange.h"

#include "model/CreatedList.h"
#include "model/CreatedOrg.h"
#include "model/DocumentObserver.h"
#include "model/TreeWalk.h"
#include "templates/UnitTemplate.h"

#include <cstdint>
#include <utility>

namespace kestrel {

namespace {

const CreatedList::Items& listAt(const CreatedList& document, const CreatedOrg* parent)
{
    return parent != nullptr ? parent->children() : document.items();
}

std::unique_ptr<CreatedUnit> takeAt(CreatedList& document, TreePlace place)
{
    return place.parent != nullptr ? place.parent->takeChild(place.position) : document.takeItem(place.position);
}

void putAt(CreatedList& document, TreePlace place, std::unique_ptr<CreatedUnit> item)
{
    if (place.parent != nullptr)
        place.parent->insertChild(place.position, std::move(item));
    else
        document.insertItem(place.position, std::move(item));
}

// Moves the item at one place to the other, where it then stands.
void relocate(CreatedList& document, TreePlace from, TreePlace to, DocumentObserver* observer)
{
    if (observer != nullptr)
        observer->aboutToMove(from.parent, from.position, to.parent, to.position);
    CreatedUnit* item = listAt(document, from.parent)[from.position].get();
    if (from.parent == to.parent) {
        if (from.parent != nullptr)
            from.parent->moveChild(from.position, to.position);
        else
            document.moveItem(from.position, to.position);
    } else {
        putAt(document, to, takeAt(document, from));
    }
    if (observer != nullptr)
        observer->moved(*item);
}

class MoveChange : public DocumentChange {
public:
    MoveChange(std::string name, CreatedUnit& item, TreePlace from, TreePlace to)
        : DocumentChange(std::move(name)), item_(&item), from_(from), to_(to)
    {
    }
    void apply(CreatedList& document, DocumentObserver* observer) override { relocate(document, from_, to_, observer); }
    void revert(CreatedList& document, DocumentObserver* observer) override
    {
        relocate(document, to_, from_, observer);
    }
    CreatedUnit* subject() const override { return item_; }

private:
    CreatedUnit* item_;
    TreePlace from_;
    TreePlace to_;
};

class RemoveChange : public DocumentChange {
public:
    RemoveChange(std::string name, CreatedUnit& item, TreePlace at)
        : DocumentChange(std::move(name)), item_(&item), at_(at)
    {
    }
    void apply(CreatedList& document, DocumentObserver* observer) override
    {
        if (observer != nullptr)
            observer->aboutToRemove(at_.parent, at_.position, 1);
        held_ = takeAt(document, at_);
        if (observer != nullptr)
            observer->removed(at_.parent, at_.position, 1);
    }
    void revert(CreatedList& document, DocumentObserver* observer) override
    {
        if (observer != nullptr)
            observer->aboutToInsert(at_.parent, at_.position, 1);
        putAt(document, at_, std::move(held_));
        if (observer != nullptr)
            observer->inserted(at_.parent, at_.position, 1);
    }
    CreatedUnit* subject() const override { return item_; }

private:
    CreatedUnit* item_;
    TreePlace at_;
    // The subtree while the change is applied.
    std::unique_ptr<CreatedUnit> held_;
};

class InsertChange : public DocumentChange {
public:
    InsertChange(std::string name, TreePlace at, std::vector<std::unique_ptr<CreatedUnit>> items)
        : DocumentChange(std::move(name)),
          at_(at),
          held_(std::move(items)),
          first_(held_.empty() ? nullptr : held_[0].get())
    {
    }
    void apply(CreatedList& document, DocumentObserver* observer) override
    {
        // The items are numbered once; a redo finds the document as the first
        // apply did and gives it the same next serial number again.
        if (!numbered_) {
            serialBefore_ = document.nextSerialNumber;
            for (auto& item : held_)
                document.assignSerialNumbers(*item);
            serialAfter_ = document.nextSerialNumber;
            numbered_ = true;
        }
        document.nextSerialNumber = serialAfter_;
        const std::size_t count = held_.size();
        if (observer != nullptr)
            observer->aboutToInsert(at_.parent, at_.position, count);
        for (std::size_t i = 0; i < count; ++i)
            putAt(document, TreePlace{at_.parent, at_.position + i}, std::move(held_[i]));
        held_.clear();
        held_.shrink_to_fit();
        if (observer != nullptr)
            observer->inserted(at_.parent, at_.position, count);
        count_ = count;
    }
    void revert(CreatedList& document, DocumentObserver* observer) override
    {
        if (observer != nullptr)
            observer->aboutToRemove(at_.parent, at_.position, count_);
        held_.resize(count_);
        for (std::size_t i = count_; i-- > 0;)
            held_[i] = takeAt(document, TreePlace{at_.parent, at_.position + i});
        document.nextSerialNumber = serialBefore_;
        if (observer != nullptr)
            observer->removed(at_.parent, at_.position, count_);
    }
    CreatedUnit* subject() const override { return first_; }

private:
    TreePlace at_;
    // The items while the change is not applied.
    std::vector<std::unique_ptr<CreatedUnit>> held_;
    CreatedUnit* first_;
    std::size_t count_ = 0;
    bool numbered_ = false;
    std::int32_t serialBefore_ = 0;
    std::int32_t serialAfter_ = 0;
};

class RenameChange : public DocumentChange {
public:
    RenameChange(CreatedUnit& item, std::string text) : DocumentChange("Rename"), item_(&item), text_(std::move(text))
    {
    }
    // The first apply takes the name as setName saves it; from then on the
    // change swaps the two names.
    void apply(CreatedList& /*document*/, DocumentObserver* observer) override
    {
        if (!prepared_) {
            ItemName old = item_->name;
            item_->setName(text_);
            other_ = std::move(old);
            text_ = std::string();
            prepared_ = true;
        } else {
            item_->name.swap(other_);
        }
        if (observer != nullptr)
            observer->renamed(*item_);
    }
    void revert(CreatedList& /*document*/, DocumentObserver* observer) override
    {
        item_->name.swap(other_);
        if (observer != nullptr)
            observer->renamed(*item_);
    }
    CreatedUnit* subject() const override { return item_; }

private:
    CreatedUnit* item_;
    // The text asked for, until the first apply; from then on the name that
    // the item does not hold.
    std::string text_;
    ItemName other_;
    bool prepared_ = false;
};

// The subtree's morale values before the change, in pre-order, as runs of
// one value: a subtree mostly shares one morale, so a change of a whole army
// keeps a handful of runs.
class MoraleChange : public DocumentChange {
public:
    MoraleChange(CreatedUnit& item, int morale) : DocumentChange("Change Morale"), item_(&item), morale_(morale) {}
    void apply(CreatedList& /*document*/, DocumentObserver* observer) override
    {
        runs_.clear();
        walkPreOrder(*item_, [this](const CreatedUnit& unit) {
            if (!runs_.empty() && runs_.back().value == unit.morale)
                ++runs_.back().count;
            else
                runs_.push_back(Run{unit.morale, 1});
            return WalkStep::Descend;
        });
        item_->setMorale(morale_);
        if (observer != nullptr)
            observer->changed(*item_);
    }
    void revert(CreatedList& /*document*/, DocumentObserver* observer) override
    {
        std::size_t run = 0;
        std::size_t used = 0;
        walkPreOrder(*item_, [this, &run, &used](CreatedUnit& unit) {
            if (used == runs_[run].count) {
                ++run;
                used = 0;
            }
            unit.morale = runs_[run].value;
            ++used;
            return WalkStep::Descend;
        });
        std::vector<Run>().swap(runs_);
        if (observer != nullptr)
            observer->changed(*item_);
    }
    CreatedUnit* subject() const override { return item_; }

private:
    struct Run {
        std::int32_t value;
        std::uint32_t count;
    };
    CreatedUnit* item_;
    int morale_;
    std::vector<Run> runs_;
};

// The reference numbers of the subtree's leaders before the change, in
// pre-order: only leaders change (organizations never do).
class CommandRatingChange : public DocumentChange {
public:
    CommandRatingChange(CreatedUnit& item, int rating)
        : DocumentChange("Change Command Rating"), item_(&item), rating_(rating)
    {
    }
    void apply(CreatedList& /*document*/, DocumentObserver* observer) override
    {
        old_.clear();
        forEachLeader([this](CreatedUnit& leader) { old_.push_back(leader.referenceNumber); });
        item_->setCommandRating(rating_);
        if (observer != nullptr)
            observer->changed(*item_);
    }
    void revert(CreatedList& /*document*/, DocumentObserver* observer) override
    {
        std::size_t next = 0;
        forEachLeader([this, &next](CreatedUnit& leader) { leader.referenceNumber = old_[next++]; });
        std::vector<std::uint32_t>().swap(old_);
        if (observer != nullptr)
            observer->changed(*item_);
    }
    CreatedUnit* subject() const override { return item_; }

private:
    template <class Visit>
    void forEachLeader(Visit visit)
    {
        walkPreOrder(*item_, [&visit](CreatedUnit& unit) {
            if (unit.isOrg())
                return WalkStep::Descend;
            if (unit.isLeader())
                visit(unit);
            return WalkStep::Skip;
        });
    }

    CreatedUnit* item_;
    int rating_;
    std::vector<std::uint32_t> old_;
};

class DateChange : public DocumentChange {
public:
    explicit DateChange(MonthYear date) : DocumentChange("Change Date"), other_(date) {}
    void apply(CreatedList& document, DocumentObserver* observer) override { swapDate(document, observer); }
    void revert(CreatedList& document, DocumentObserver* observer) override { swapDate(document, observer); }
    CreatedUnit* subject() const override { return nullptr; }

private:
    void swapDate(CreatedList& document, DocumentObserver* observer)
    {
        std::swap(document.date, other_);
        if (observer != nullptr)
            observer->dateChanged();
    }
    MonthYear other_;
};

bool isWithin(const CreatedUnit& item, const CreatedOrg* org)
{
    for (const CreatedUnit* at = org; at != nullptr; at = at->parent()) {
        if (at == &item)
            return true;
    }
    return false;
}

} // namespace

std::string changeName(EditOp op)
{
    switch (op) {
    case EditOp::MoveUp: return "Move Up";
    case EditOp::MoveDown: return "Move Down";
    case EditOp::MoveToTop: return "Move to Top";
    case EditOp::MoveToBottom: return "Move to Bottom";
    case EditOp::Delete: return "Delete";
    case EditOp::Raise: return "Raise";
    case EditOp::Lower: return "Lower";
    case EditOp::Rename: return "Rename";
    case EditOp::Morale: return "Change Morale";
    case EditOp::CommandRating: return "Change Command Rating";
    }
    return {};
}

std::size_t positionOf(const CreatedList& document, const CreatedUnit& item)
{
    return document.positionOf(item);
}

bool canHold(const CreatedOrg* parent, const CreatedUnit& item)
{
    return parent == nullptr || (parent->level > item.level && parent->side() == item.side());
}

bool canHold(const CreatedOrg* parent, const UnitTemplate& unitTemplate)
{
    return parent == nullptr || (parent->level > unitTemplate.level && parent->side() == sideOf(unitTemplate.nation()));
}

PlannedChange planMove(const CreatedList& document, CreatedUnit& item, EditOp op)
{
    PlannedChange planned;
    planned.refusal = document.check(op, item);
    if (planned.refusal != EditRefusal::None)
        return planned;
    CreatedOrg* parent = item.parent();
    const std::size_t count = document.siblingsOf(item).size();
    const std::size_t position = positionOf(document, item);
    if (position == count)
        return planned;
    const TreePlace from{parent, position};
    TreePlace to{parent, position};
    switch (op) {
    // The first moving up wraps to the end, the last moving down to the front.
    case EditOp::MoveUp: to.position = position == 0 ? count - 1 : position - 1; break;
    case EditOp::MoveDown: to.position = position + 1 == count ? 0 : position + 1; break;
    case EditOp::MoveToTop: to.position = 0; break;
    case EditOp::MoveToBottom: to.position = count - 1; break;
    case EditOp::Raise: {
        // The last child of the grandparent, or the last top-level item.
        CreatedOrg* grandparent = parent->parent();
        to = TreePlace{grandparent, listAt(document, grandparent).size()};
        break;
    }
    case EditOp::Lower: {
        CreatedOrg* target = document.lowerTarget(item, position);
        to = TreePlace{target, target->children().size()};
        break;
    }
    default: return planned;
    }
    planned.change = std::make_unique<MoveChange>(changeName(op), item, from, to);
    return planned;
}

PlannedChange planRemove(const CreatedList& document, CreatedUnit& item, std::string name)
{
    PlannedChange planned;
    const std::size_t position = positionOf(document, item);
    if (position != document.siblingsOf(item).size())
        planned.change = std::make_unique<RemoveChange>(std::move(name), item, TreePlace{item.parent(), position});
    return planned;
}

PlannedChange planRename(CreatedUnit& item, std::string text)
{
    PlannedChange planned;
    planned.refusal = checkRename(text);
    if (planned.refusal == EditRefusal::None)
        planned.change = std::make_unique<RenameChange>(item, std::move(text));
    return planned;
}

PlannedChange planMorale(CreatedUnit& item, int morale)
{
    PlannedChange planned;
    planned.refusal = checkMorale(morale);
    if (planned.refusal == EditRefusal::None)
        planned.change = std::make_unique<MoraleChange>(item, morale);
    return planned;
}

PlannedChange planCommandRating(CreatedUnit& item, int rating)
{
    PlannedChange planned;
    planned.refusal = checkCommandRating(rating);
    if (planned.refusal == EditRefusal::None && !item.hasLeaders())
        planned.refusal = EditRefusal::NoLeaders;
    if (planned.refusal == EditRefusal::None)
        planned.change = std::make_unique<CommandRatingChange>(item, rating);
    return planned;
}

PlannedChange planRelocate(const CreatedList& document, CreatedUnit& item, TreePlace to, std::string name)
{
    PlannedChange planned;
    const std::size_t position = positionOf(document, item);
    const bool sameList = to.parent == item.parent();
    const std::size_t limit = listAt(document, to.parent).size() - (sameList ? 1 : 0);
    // Among its own siblings an item may stand anywhere.
    if (position == document.siblingsOf(item).size() || isWithin(item, to.parent)
        || (!sameList && !canHold(to.parent, item)) || to.position > limit) {
        planned.refusal = EditRefusal::CannotMoveThere;
        return planned;
    }
    planned.change = std::make_unique<MoveChange>(std::move(name), item, TreePlace{item.parent(), position}, to);
    return planned;
}

std::unique_ptr<DocumentChange> makeInsert(TreePlace at, std::vector<std::unique_ptr<CreatedUnit>> items,
                                           std::string name)
{
    return std::make_unique<InsertChange>(std::move(name), at, std::move(items));
}

std::unique_ptr<DocumentChange> makeDateChange(MonthYear date)
{
    return std::make_unique<DateChange>(date);
}

} // namespace kestrel
