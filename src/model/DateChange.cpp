// Change Date: the document's date, swapped with the other one.
#include "model/DocumentChange.h"

#include "model/CreatedList.h"
#include "model/DocumentObserver.h"

#include <utility>

namespace kestrel {

namespace {

// Apply and revert are the same swap: each call trades the document's date with the one held here,
// so alternating calls flip between the two dates.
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
    // Holds whichever date is not in the document: the new date before apply, the old date after
    // it.
    MonthYear other_;
};

} // namespace

std::unique_ptr<DocumentChange> makeDateChange(MonthYear date)
{
    return std::make_unique<DateChange>(date);
}

} // namespace kestrel
