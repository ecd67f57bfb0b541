/*
 * Collects the Jump list in two parts. The first part is the created items that match the text,
 * walked top item by top item in pre-order. The second part is the templates that
 * TemplateSearch::find returns. Each target carries its display line.
 */
#include "builder/JumpTargets.h"

#include "builder/TemplateSearch.h"

#include "model/CreatedFind.h"
#include "model/CreatedList.h"
#include "model/TreeWalk.h"
#include "templates/UnitTemplate.h"

namespace kestrel {

std::vector<JumpTarget> jumpTargets(const TemplateSearch& templates, const CreatedList& document,
                                    std::string_view latin1Text, std::size_t limit)
{
    std::vector<JumpTarget> targets;
    const CreatedFind find(latin1Text);
    // An empty search text or a zero limit returns no targets before any walk starts.
    if (find.empty() || limit == 0)
        return targets;
    std::size_t created = 0;
    for (const auto& top : document.items()) {
        const bool whole = walkPreOrder(static_cast<const CreatedUnit&>(*top), [&](const CreatedUnit& item) {
            if (!find.matches(item))
                return WalkStep::Descend;
            std::string text = "#";
            text += std::to_string(item.serialNumber);
            text += "  ";
            text += item.name;
            targets.push_back({&item, nullptr, std::move(text)});
            // Reaching the limit stops the walk; walkPreOrder then reports that the walk was not
            // whole, which also ends the loop over the remaining top items.
            return ++created == limit ? WalkStep::Stop : WalkStep::Descend;
        });
        if (!whole)
            break;
    }
    const std::vector<const UnitTemplate*> found = templates.find(latin1Text);
    // Templates have their own limit, independent of how many created items were found.
    for (std::size_t i = 0; i < found.size() && i < limit; ++i) {
        const UnitTemplate& t = *found[i];
        std::string text = TemplateSearch::referenceText(t);
        text += "  ";
        text += t.name;
        text += "  (";
        text += nationName(t.nation());
        text += ", ";
        text += folderLabel(t.level);
        text += ")";
        targets.push_back({nullptr, &t, std::move(text)});
    }
    return targets;
}

} // namespace kestrel
