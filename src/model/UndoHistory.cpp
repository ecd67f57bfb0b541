/*
 * Keeps applied changes in a vector, with index_ counting how many are applied. Undo reverts the
 * change just below index_, and redo applies the one at it. A push drops every undone change.
 * clean_ records the index of the saved state, and isClean compares it with index_.
 */
#include "model/UndoHistory.h"

#include <utility>

namespace kestrel {

void UndoHistory::push(std::unique_ptr<DocumentChange> change, CreatedList& document, DocumentObserver* observer)
{
    if (!change)
        return;
    // The change is applied before the undone changes are dropped, so it meets the document as it
    // stands.
    change->apply(document, observer);
    // The undone changes go from the newest, as they were made in the
    // opposite order.
    while (changes_.size() > index_)
        changes_.pop_back();
    // A saved state among the dropped changes can no longer be reached. From then on, isClean
    // stays false until setClean.
    if (clean_ && *clean_ > index_)
        clean_.reset();
    changes_.push_back(std::move(change));
    index_ = changes_.size();
}

bool UndoHistory::undo(CreatedList& document, DocumentObserver* observer)
{
    if (!canUndo())
        return false;
    // index_ moves down first, so the reverted change is the newest applied one.
    --index_;
    changes_[index_]->revert(document, observer);
    return true;
}

bool UndoHistory::redo(CreatedList& document, DocumentObserver* observer)
{
    if (!canRedo())
        return false;
    changes_[index_]->apply(document, observer);
    ++index_;
    return true;
}

std::string UndoHistory::undoName() const
{
    return canUndo() ? changes_[index_ - 1]->name() : std::string();
}

std::string UndoHistory::redoName() const
{
    return canRedo() ? changes_[index_]->name() : std::string();
}

void UndoHistory::clear()
{
    while (!changes_.empty())
        changes_.pop_back();
    index_ = 0;
    // A cleared history counts as clean, like a fresh document.
    clean_ = 0;
}

} // namespace kestrel
