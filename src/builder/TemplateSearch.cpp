#include "builder/TemplateSearch.h"

#include "builder/AvailableCatalog.h"

#include "templates/TextFold.h"
#include "templates/UnitTemplate.h"

namespace kestrel {

TemplateSearch::TemplateSearch(const AvailableCatalog& catalog) : date_(catalog.date())
{
    for (NationId nation : catalog.nations()) {
        for (const auto& folder : catalog.folderTemplates(nation)) {
            for (const UnitTemplate* t : folder) {
                // The line break keeps a match from running from the name into the
                // reference text.
                std::string folded = foldText(t->name);
                folded += '\n';
                folded += foldText(referenceText(*t));
                entries_.push_back({t, std::move(folded)});
            }
        }
    }
}

std::vector<const UnitTemplate*> TemplateSearch::find(std::string_view latin1Text) const
{
    const std::string needle = foldText(latin1Text);
    std::vector<const UnitTemplate*> result;
    for (const Entry& entry : entries_) {
        if (entry.folded.find(needle) != std::string::npos)
            result.push_back(entry.unitTemplate);
    }
    return result;
}

std::string TemplateSearch::referenceText(const UnitTemplate& t)
{
    return levelLetter(t.level) + std::to_string(t.referenceNumber);
}

} // namespace kestrel
