// The places that the document's changes record, and the taking and putting
// of items there. A change is valid only in the state of the document that it
// was made in (for apply) or left (for revert); these check, in debug builds,
// that its recorded place still holds what it recorded, so that a change
// applied out of order fails at once instead of moving some other item.
#pragma once

#include "model/CreatedList.h"
#include "model/CreatedOrg.h"
#include "model/DocumentChange.h"

#include <cassert>
#include <cstddef>
#include <memory>
#include <utility>

namespace kestrel {

// The list at the place: the organization's children, or the top-level items.
inline const CreatedList::Items& listAt(const CreatedList& document, const CreatedOrg* parent)
{
    return parent != nullptr ? parent->children() : document.items();
}

// Whether the item stands at the place.
inline bool holdsAt(const CreatedList& document, TreePlace place, const CreatedUnit& item)
{
    const CreatedList::Items& list = listAt(document, place.parent);
    return place.position < list.size() && list[place.position].get() == &item;
}

// Whether an item may go in before the place's position: at most the list's
// size.
inline bool opensAt(const CreatedList& document, TreePlace place)
{
    return place.position <= listAt(document, place.parent).size();
}

// Takes the item at the place out of its list.
inline std::unique_ptr<CreatedUnit> takeAt(CreatedList& document, TreePlace place)
{
    assert(place.position < listAt(document, place.parent).size() && "the change's recorded place is within its list");
    return place.parent != nullptr ? place.parent->takeChild(place.position) : document.takeItem(place.position);
}

// Puts the item in before the place's position, which is at most the list's
// size.
inline void putAt(CreatedList& document, TreePlace place, std::unique_ptr<CreatedUnit> item)
{
    assert(opensAt(document, place) && "the change's recorded place is within its list");
    if (place.parent != nullptr)
        place.parent->insertChild(place.position, std::move(item));
    else
        document.insertItem(place.position, std::move(item));
}

} // namespace kestrel
