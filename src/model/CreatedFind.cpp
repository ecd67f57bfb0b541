/*
 * Finds created items whose label contains a folded search text, or whose serial number equals
 * that text read as a number. find walks the whole document once in pre-order. It picks the next
 * or previous match relative to `from`, wrapping around at the ends.
 */
#include "model/CreatedFind.h"

#include "model/CreatedList.h"
#include "model/CreatedTreeContent.h"
#include "model/TreeWalk.h"

#include "templates/DomainCodes.h"
#include "templates/TextFold.h"

#include <limits>

namespace kestrel {

CreatedFind::CreatedFind(std::string_view latin1Text) : needle_(foldText(latin1Text))
{
    // The text is trimmed first, so " 42 " also matches serial number 42. Numbers above int's
    // maximum are not taken as serials.
    const auto number = parseDecimal(trimmed(latin1Text));
    if (number && *number <= static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
        serial_ = static_cast<int>(*number);
}

bool CreatedFind::matches(const CreatedUnit& item) const
{
    // An empty needle matches nothing, so an empty search finds nothing.
    if (needle_.empty())
        return false;
    if (serial_ >= 0 && item.serialNumber == serial_)
        return true;
    return containsFolded(CreatedTreeContent::label(item), needle_, scratch_);
}

const CreatedUnit* CreatedFind::find(const CreatedList& document, const CreatedUnit* from, Direction direction) const
{
    if (needle_.empty())
        return nullptr;
    // One walk over the whole document in tree order: the first and last
    // matches, the first after `from` and the last before it.
    const CreatedUnit* first = nullptr;
    const CreatedUnit* last = nullptr;
    const CreatedUnit* firstAfter = nullptr;
    const CreatedUnit* lastBefore = nullptr;
    bool passedFrom = false;
    const bool forward = direction == Direction::Next;
    for (const auto& top : document.items()) {
        const bool whole = walkPreOrder(static_cast<const CreatedUnit&>(*top), [&](const CreatedUnit& item) {
            // `from` itself is never recorded as a match; it is returned only when it is the sole
            // match.
            if (&item == from) {
                passedFrom = true;
                return WalkStep::Descend;
            }
            if (!matches(item))
                return WalkStep::Descend;
            if (first == nullptr)
                first = &item;
            last = &item;
            if (passedFrom && firstAfter == nullptr) {
                firstAfter = &item;
                // A forward search stops at the first match after `from`. A backward one walks the
                // whole document so that `last` is known for wrapping.
                if (forward)
                    return WalkStep::Stop;
            }
            if (!passedFrom)
                lastBefore = &item;
            return WalkStep::Descend;
        });
        // walkPreOrder returns false when stopped, and this ends the loop over the top-level items
        // too.
        if (!whole)
            break;
    }
    const bool fromIsMatch = from != nullptr && passedFrom && matches(*from);
    if (forward) {
        // When `from` is null or not in the document, a forward search gives the first match.
        if (from == nullptr || !passedFrom)
            return first;
        if (firstAfter != nullptr)
            return firstAfter;
        // Wraps around to the first match from the top.
        return first != nullptr ? first : (fromIsMatch ? from : nullptr);
    }
    if (from == nullptr || !passedFrom)
        return last;
    if (lastBefore != nullptr)
        return lastBefore;
    return last != nullptr ? last : (fromIsMatch ? from : nullptr);
}

} // namespace kestrel
