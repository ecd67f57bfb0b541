// Finding items of the document by text: the Created tree's Find, Find Next
// and Find Previous.
#pragma once

#include <string>
#include <string_view>

namespace kestrel {

class CreatedList;
class CreatedUnit;

class CreatedFind {
public:
    enum class Direction { Next, Previous };

    // What to look for: an item matches when its label contains the text,
    // case and accents aside, or when the text is a serial number (decimal
    // digits, blanks around them aside) and the item has it.
    explicit CreatedFind(std::string_view latin1Text);

    bool empty() const { return needle_.empty(); }
    bool matches(const CreatedUnit& item) const;

    // The first matching item after (or before) `from` in the tree's order
    // (each item before its children, top-level items in order), going round
    // the end of the document; `from` itself comes last. A null `from` starts
    // before the first item (after the last, going back). Null when nothing
    // matches or the text is empty.
    const CreatedUnit* find(const CreatedList& document, const CreatedUnit* from, Direction direction) const;

private:
    std::string needle_;
    int serial_ = -1; // the serial number the text reads as; -1 for none
    mutable std::string scratch_;
};

} // namespace kestrel
