// Rename: the item takes the name as setName saves it.
#include "model/DocumentChange.h"

#include "model/CreatedUnit.h"
#include "model/DocumentObserver.h"
#include "model/EditRules.h"

#include <utility>

namespace kestrel {

namespace {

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

} // namespace

PlannedChange planRename(CreatedUnit& item, std::string text)
{
    PlannedChange planned;
    planned.refusal = checkRename(text);
    if (planned.refusal == EditRefusal::None)
        planned.change = std::make_unique<RenameChange>(item, std::move(text));
    return planned;
}

} // namespace kestrel
