// Delete and Cut: the item with its subtree leaves the document and waits in
// the change.
#include "model/DocumentChange.h"

#include "model/ChangePlaces.h"
#include "model/DocumentObserver.h"

#include <cassert>
#include <utility>

namespace kestrel {

namespace {

// Keeps the item's place by parent and position, which are enough to take the subtree out and put
// it back in the same spot.
class RemoveChange : public DocumentChange {
public:
    RemoveChange(std::string name, CreatedUnit& item, TreePlace at)
        : DocumentChange(std::move(name)), item_(&item), at_(at)
    {
    }
    void apply(CreatedList& document, DocumentObserver* observer) override
    {
        assert(holdsAt(document, at_, *item_) && "the change's recorded place holds its item");
        // Observers hear of the removal before and after it, with the same parent, position and a
        // count of one.
        if (observer != nullptr)
            observer->aboutToRemove(at_.parent, at_.position, 1);
        // While applied, the change owns the subtree. This keeps item_ pointing at a live item,
        // ready for revert.
        held_ = takeAt(document, at_);
        if (observer != nullptr)
            observer->removed(at_.parent, at_.position, 1);
    }
    void revert(CreatedList& document, DocumentObserver* observer) override
    {
        // Revert only follows an apply, which is when held_ holds the subtree.
        assert(held_ && opensAt(document, at_) && "the change's recorded place is within its list");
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

} // namespace

PlannedChange planRemove(const CreatedList& document, CreatedUnit& item, std::string name)
{
    PlannedChange planned;
    const std::size_t position = positionOf(document, item);
    // positionOf gives the sibling count when the item is not found among its siblings. In that
    // case the plan carries no change.
    if (position != document.siblingsOf(item).size())
        planned.change = std::make_unique<RemoveChange>(std::move(name), item, TreePlace{item.parent(), position});
    return planned;
}

} // namespace kestrel
