// Change Morale: the morale of a whole subtree, and back.
#include "model/DocumentChange.h"

#include "model/CreatedOrg.h"
#include "model/DocumentObserver.h"
#include "model/TreeWalk.h"

#include <cstdint>
#include <vector>

namespace kestrel {

namespace {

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

} // namespace

PlannedChange planMorale(CreatedUnit& item, int morale)
{
    PlannedChange planned;
    planned.refusal = checkMorale(morale);
    if (planned.refusal == EditRefusal::None)
        planned.change = std::make_unique<MoraleChange>(item, morale);
    return planned;
}

} // namespace kestrel
