// The changes made to a document, for undo and redo: what `orgtool edit`
// keeps during a run (the editor keeps the same changes on a QUndoStack).
#pragma once

#include "model/DocumentChange.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrel {

class CreatedList;
class DocumentObserver;

class UndoHistory {
public:
    // Applies the change and keeps it; the changes undone before it are
    // dropped, with what they hold.
    void push(std::unique_ptr<DocumentChange> change, CreatedList& document, DocumentObserver* observer = nullptr);
    // False when there is nothing to undo / redo.
    bool undo(CreatedList& document, DocumentObserver* observer = nullptr);
    bool redo(CreatedList& document, DocumentObserver* observer = nullptr);

    bool canUndo() const { return index_ > 0; }
    bool canRedo() const { return index_ < changes_.size(); }
    // The name of the change that undo / redo would take back / make again;
    // empty when there is none.
    std::string undoName() const;
    std::string redoName() const;

    // How many changes are applied now.
    std::size_t index() const { return index_; }
    std::size_t size() const { return changes_.size(); }

    // The document as it stands is the saved one.
    void setClean() { clean_ = index_; }
    // Whether the document is as it was saved (or as it started).
    bool isClean() const { return clean_ == index_; }
    // Forgets every change: a new or newly opened document.
    void clear();

private:
    std::vector<std::unique_ptr<DocumentChange>> changes_;
    std::size_t index_ = 0;
    // The index of the saved state; none once that state can no longer be
    // reached.
    std::optional<std::size_t> clean_ = 0;
};

} // namespace kestrel
