#include "builder/TemplateSearch.h"

#include "builder/AvailableCatalog.h"

#include "templates/TemplateDatabase.h"

#include "templates/TextFold.h"
#include "templates/UnitTemplate.h"

namespace kestrel {

TemplateSearch::TemplateSearch(const AvailableCatalog& catalog) : date_(catalog.date())
{
    // One pass over the database into the folders, in load order; then the
    // folders in the tree's order.
    std::vector<std::vector<const UnitTemplate*>> folders(static_cast<std::size_t>(kNationCount * kLevelCount));
    std::size_t count = 0;
    for (const auto& t : catalog.database()) {
        if (!catalog.listed(*t))
            continue;
        const auto folder = static_cast<std::size_t>(t->nation()) * kLevelCount + static_cast<std::size_t>(t->level);
        folders[folder].push_back(t.get());
        ++count;
    }
    entries_.reserve(count);
    for (const auto& folder : folders) {
        for (const UnitTemplate* t : folder) {
            // The line break keeps a match from running from the name into
            // the reference text.
            std::string folded;
            folded.reserve(t->name.size() + 12);
            foldText(t->name, folded);
            folded += '\n';
            const char letter = levelLetter(t->level);
            foldText(std::string_view(&letter, 1), folded);
            folded += std::to_string(t->referenceNumber);
            entries_.push_back({t, std::move(folded)});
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
