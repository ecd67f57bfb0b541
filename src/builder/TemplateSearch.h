// Finding templates of the Available tree by text: what the editor's filter
// box and `orgtool search` show. The search runs over the templates that the
// nations' folders list at the catalogue's date, never over the expanded
// entries and alternatives below them.
#pragma once

#include "templates/DomainCodes.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

class AvailableCatalog;
class UnitTemplate;

class TemplateSearch {
public:
    // Indexes the templates listed at the catalogue's present date; a new
    // date needs a new search.
    explicit TemplateSearch(const AvailableCatalog& catalog);

    MonthYear date() const { return date_; }

    // The templates whose name or reference text contains the text, case and
    // accents aside, in the tree's order: nations ascending, then folders by
    // echelon, then load order. The empty text matches every listed template.
    std::vector<const UnitTemplate*> find(std::string_view latin1Text) const;

    // The type letter and the reference number, "D2250003".
    static std::string referenceText(const UnitTemplate& t);

private:
    struct Entry {
        const UnitTemplate* unitTemplate;
        std::string folded; // the folded name, a line break, the folded reference text
    };

    MonthYear date_;
    std::vector<Entry> entries_;
};

} // namespace kestrel
