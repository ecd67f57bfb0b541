/*
 * Turns templates, suborganization entries, Available tree items and created units into the lines
 * of text for a details view. ofAvailableItem dispatches on the item's kind to ofTemplate or
 * ofEntry. Each builder pushes one line per fact in a fixed order and marks anything outside the
 * given date with "(not at the filter date)". Reference texts come from TemplateSearch; nation and
 * folder names come from the domain-code helpers.
 */
#include "builder/ItemDetails.h"

#include "builder/AvailableCatalog.h"
#include "builder/TemplateSearch.h"

#include "model/CommandRating.h"
#include "model/CreatedUnit.h"
#include "templates/TemplateDatabase.h"
#include "templates/UnitTemplate.h"

namespace kestrel {

namespace {

std::string monthYearText(MonthYear date)
{
    // The year is kept as an offset from 1900, so a stored 48 prints as 1948.
    return std::string(monthName(date.month)) + " " + std::to_string(1900 + date.year);
}

// "(60%) ", built by appending: GCC 12 warns wrongly (-Wrestrict) about a
// text put before a temporary string at -O3.
std::string percentText(int probability)
{
    std::string text = "(";
    text += std::to_string(probability);
    text += "%) ";
    return text;
}

std::string alternativesText(const SuborganizationEntry& entry)
{
    // Joins every alternative with ", ", each as its percentage followed by either its reference
    // text and name or "missing template"; for example "(60%) B2220001 1st Battalion, (40%)
    // missing template".
    std::string text;
    for (const UnitAlternative& alternative : entry.alternatives) {
        if (!text.empty())
            text += ", ";
        text += percentText(alternative.probability);
        text += alternative.unitTemplate == nullptr ? std::string("missing template")
                                                    : TemplateSearch::referenceText(*alternative.unitTemplate) + " "
                                                          + std::string(alternative.unitTemplate->name);
    }
    return text.empty() ? "no alternatives" : text;
}

} // namespace

std::string ItemDetails::dateRange(MonthYear start, MonthYear end)
{
    return monthYearText(start) + " - " + monthYearText(end);
}

std::vector<std::string> ItemDetails::ofTemplate(const UnitTemplate& t, MonthYear date)
{
    std::vector<std::string> lines;
    // The first line is always the reference and name; ofAvailableItem relies on this when it
    // inserts the probability after it.
    lines.push_back(TemplateSearch::referenceText(t) + "  " + std::string(t.name));
    lines.push_back("Nation: " + nationName(t.nation()) + " (" + std::to_string(t.nation()) + ")");
    const char* label = folderLabel(t.level);
    // An empty echelon label from folderLabel is shown as "unknown" rather than as nothing.
    lines.push_back(std::string("Echelon: ") + (*label != '\0' ? label : "unknown"));
    lines.push_back("In service: " + dateRange(t.startDate, t.endDate)
                    + (t.inDateRange(date) ? "" : " (not at the filter date)"));
    lines.push_back("Morale: " + std::to_string(t.defaultMorale()));
    // Only platoon templates have record values, a code and other names; dynamic_cast yields null
    // for every other template.
    if (const auto* platoon = dynamic_cast<const PlatoonTemplate*>(&t)) {
        std::string values;
        for (std::int32_t value : platoon->values) {
            if (!values.empty())
                values += ' ';
            values += std::to_string(value);
        }
        lines.push_back("Values: " + values);
        // The code word, when present, follows the code character after a space.
        lines.push_back(std::string("Code: ") + platoon->codeChar
                        + (platoon->codeWord.empty() ? "" : " " + platoon->codeWord));
        // The line is shown when either name is set, so one side of the comma may be empty.
        if (!platoon->altName1.empty() || !platoon->altName2.empty())
            lines.push_back("Other names: " + platoon->altName1 + ", " + platoon->altName2);
        // Only leader-kind platoons get a command rating, which is looked up from the reference
        // number.
        if (t.kindDigit() == kLeaderKind)
            lines.push_back("Command rating: " + std::to_string(commandRatingGroup(t.referenceNumber).rating));
    }
    if (const OrgTemplate* org = t.asOrgTemplate()) {
        lines.push_back("Entries: " + std::to_string(org->entries.size()));
        for (const SuborganizationEntry& entry : org->entries) {
            // Each entry takes two lines: its label, date range and promotion note, then its
            // alternatives indented further.
            lines.push_back(std::string(entry.inDateRange(date) ? "  " : "  (not at the filter date) ")
                            + std::string(entry.label) + ", " + dateRange(entry.startDate, entry.endDate)
                            + (entry.promotion ? ", promoted to the next line" : ""));
            lines.push_back("      " + alternativesText(entry));
        }
    }
    return lines;
}

std::vector<std::string> ItemDetails::ofEntry(const SuborganizationEntry& entry, MonthYear date)
{
    std::vector<std::string> lines;
    lines.push_back("Entry: " + std::string(entry.label));
    lines.push_back("In force: " + dateRange(entry.startDate, entry.endDate)
                    + (entry.inDateRange(date) ? "" : " (not at the filter date)"));
    if (entry.promotion)
        lines.emplace_back("Promotion: continues on the next line after its end date");
    lines.emplace_back("Alternatives:");
    for (const UnitAlternative& alternative : entry.alternatives) {
        std::string line = "  " + percentText(alternative.probability);
        if (alternative.unitTemplate == nullptr) {
            line += "missing template";
        } else {
            const UnitTemplate& t = *alternative.unitTemplate;
            line += TemplateSearch::referenceText(t) + " " + std::string(t.name);
            if (!t.inDateRange(date))
                line += " (not at the filter date)";
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> ItemDetails::ofAvailableItem(const AvailableItem& item, MonthYear date)
{
    switch (item.kind) {
    case AvailableItem::Kind::Template:
    case AvailableItem::Kind::Alternative: {
        std::vector<std::string> lines = ofTemplate(*item.unitTemplate, date);
        // An alternative shows its template's lines, with the probability inserted as the second
        // line.
        if (item.kind == AvailableItem::Kind::Alternative)
            lines.insert(lines.begin() + 1, "Probability: " + std::to_string(item.probability) + "%");
        return lines;
    }
    case AvailableItem::Kind::Entry: return ofEntry(*item.entry, date);
    // Any other kind of item, such as the root, a nation or a folder, gives no lines.
    default: return {};
    }
}

std::vector<std::string> ItemDetails::ofCreatedItem(const TemplateDatabase& database, const CreatedUnit& item)
{
    std::vector<std::string> lines;
    lines.emplace_back(std::string_view(item.name));
    lines.push_back("Serial number: " + std::to_string(item.serialNumber));
    lines.push_back(std::string("Reference: ") + levelLetter(item.level) + std::to_string(item.referenceNumber));
    // A template that is not found is reported on its own line; the remaining lines are still
    // built from the created item.
    const UnitTemplate* t = database.find(item.level, item.referenceNumber);
    lines.push_back(t == nullptr ? std::string("Template: not found") : "Template: " + std::string(t->name));
    lines.push_back("Morale: " + std::to_string(item.morale));
    // Only a level-0 item that is a leader gets a command rating.
    if (item.level == 0 && item.isLeader())
        lines.push_back("Command rating: " + std::to_string(commandRatingGroup(item.referenceNumber).rating));
    return lines;
}

} // namespace kestrel
