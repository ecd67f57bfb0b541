// Change Command Rating: the rating of every leader of a subtree, and back.
#include "model/DocumentChange.h"

#include "model/CreatedOrg.h"
#include "model/DocumentObserver.h"
#include "model/TreeWalk.h"

#include <cstdint>
#include <vector>

namespace kestrel {

namespace {

// The reference numbers of the subtree's leaders before the change, in
// pre-order: only leaders change (organizations never do).
class CommandRatingChange : public DocumentChange {
public:
    // The change keeps only a pointer to the item, so the item must outlive it.
    CommandRatingChange(CreatedUnit& item, int rating)
        : DocumentChange("Change Command Rating"), item_(&item), rating_(rating)
    {
    }
    void apply(CreatedList& /*document*/, DocumentObserver* observer) override
    {
        // Cleared so that applying again after a revert records the numbers afresh.
        old_.clear();
        // The old numbers are recorded before setCommandRating changes them, in the same pre-order
        // that revert walks.
        forEachLeader([this](CreatedUnit& leader) { old_.push_back(leader.referenceNumber); });
        item_->setCommandRating(rating_);
        if (observer != nullptr)
            observer->changed(*item_);
    }
    void revert(CreatedList& /*document*/, DocumentObserver* observer) override
    {
        std::size_t next = 0;
        // Restores by position, so the subtree must hold the same leaders in the same order as at
        // apply.
        forEachLeader([this, &next](CreatedUnit& leader) { leader.referenceNumber = old_[next++]; });
        // Swapping with an empty vector releases the memory, not only the elements.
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
            // Organizations are descended into but never visited, and the subtree below a
            // platoon-level unit is skipped.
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

} // namespace

PlannedChange planCommandRating(CreatedUnit& item, int rating)
{
    PlannedChange planned;
    planned.refusal = checkCommandRating(rating);
    // The rating is checked first; NoLeaders is reported only for a rating that passed.
    if (planned.refusal == EditRefusal::None && !item.hasLeaders())
        planned.refusal = EditRefusal::NoLeaders;
    if (planned.refusal == EditRefusal::None)
        planned.change = std::make_unique<CommandRatingChange>(item, rating);
    return planned;
}

} // namespace kestrel
