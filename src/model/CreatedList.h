// The document: the created items at the top level, with the next serial
// number and the date filter saved with them.
#pragma once

#include "model/CreatedUnit.h"
#include "model/EditRules.h"

#include "templates/DomainCodes.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <utility>
#include <vector>

namespace kestrel {

class CreatedOrg;

class CreatedList {
public:
    using Items = ItemList;

    CreatedList() = default;
    CreatedList(const CreatedList&) = delete;
    CreatedList& operator=(const CreatedList&) = delete;
    ~CreatedList();

    // Destroys every item and returns to the state of a new document.
    void clear();
    // Exchanges the whole content (items, version, next serial number, date)
    // with the other document: a file read into a fresh document replaces the
    // current one only once it was read completely.
    void swap(CreatedList& other) noexcept;
    // Gives the item and its subtree the next serial numbers, in pre-order.
    void assignSerialNumbers(CreatedUnit& item);
    // Brings the top of a new build into the document: serial numbers for the
    // subtree, the morale for every item, then the item at the end of items.
    CreatedUnit& addItem(std::unique_ptr<CreatedUnit> item, int morale);

    // The top-level items in order. The list itself changes only through the
    // operations of this class, which keep every item's parent() null.
    const Items& items() const { return items_; }
    // Appends the item at the top level as it is, serial numbers and morale
    // included (a document being put together item by item).
    CreatedUnit& appendItem(std::unique_ptr<CreatedUnit> item)
    {
        item->parent_ = nullptr;
        items_.push_back(std::move(item));
        return *items_.back();
    }
    // Inserts the item at the top level before the position (at most the
    // item count), as it is.
    CreatedUnit& insertItem(std::size_t position, std::unique_ptr<CreatedUnit> item);
    // Takes the top-level item at the position out of the document.
    std::unique_ptr<CreatedUnit> takeItem(std::size_t position);
    // Moves the top-level item at one position to the other; those in
    // between shift by one place.
    void moveItem(std::size_t from, std::size_t to);
    void reserveItems(std::size_t count) { items_.reserve(count); }
    // The list that holds the item: its parent's children, or items() for a
    // top-level item.
    const Items& siblingsOf(const CreatedUnit& item) const;
    // The item's position in its sibling list; the list's size when it is not
    // there.
    std::size_t positionOf(const CreatedUnit& item) const;

    // Replaces the content with an organization file's. The stream is left
    // good on success and failed when a record could not be read, or when the
    // first number (the format version) is not 1; the items completed before
    // the broken one stay.
    std::istream& read(std::istream& in);
    // Writes the organization file: the header, then every item.
    std::ostream& write(std::ostream& out) const;

    // The first item with the serial number, searching the top-level items in
    // order, each with its subtree; null when there is none.
    CreatedUnit* findBySerialNumber(int serial) const;

    // Whether the operation may be done on the item, which belongs to this
    // document; the planners of the document's changes (model/DocumentChange.h)
    // keep to the same rules. Moving, deleting and changing the morale are
    // never refused; a rename is refused for its new text only (checkRename).
    EditRefusal check(EditOp op, const CreatedUnit& item) const;
    // The organization that Lower moves the item into, as the last child: the
    // item right before it, when that is of a higher level and of the same
    // side; null when the item cannot be lowered.
    CreatedOrg* lowerTarget(const CreatedUnit& item) const;
    // The same for a caller that knows the item's position among its
    // siblings already.
    CreatedOrg* lowerTarget(const CreatedUnit& item, std::size_t position) const;

    std::int32_t formatVersion = 1;
    std::int32_t nextSerialNumber = 0;
    MonthYear date = kDefaultFilterDate;

private:
    void destroyItems();

    Items items_;
};

} // namespace kestrel
