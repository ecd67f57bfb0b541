// Add, Append, Paste and Duplicate: new items go in at one place, numbered as
// the document numbers new items.
#include "model/DocumentChange.h"

#include "model/ChangePlaces.h"
#include "model/DocumentObserver.h"

#include <cassert>
#include <cstdint>
#include <utility>

namespace kestrel {

namespace {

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
        assert(opensAt(document, at_) && "the change's recorded place is within its list");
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
        // The first item stands at the place, the others after it.
        assert((count_ == 0 ? opensAt(document, at_) : holdsAt(document, at_, *first_))
               && at_.position + count_ <= listAt(document, at_.parent).size()
               && "the change's recorded place holds its item");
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

} // namespace

std::unique_ptr<DocumentChange> makeInsert(TreePlace at, std::vector<std::unique_ptr<CreatedUnit>> items,
                                           std::string name)
{
    return std::make_unique<InsertChange>(std::move(name), at, std::move(items));
}

} // namespace kestrel
