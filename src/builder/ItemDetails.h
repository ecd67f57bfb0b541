// The facts about a tree item that its label leaves out, as lines of text:
// what the editor's Details panel shows for the selected item.
#pragma once

#include "templates/DomainCodes.h"

#include <string>
#include <vector>

namespace kestrel {

class CreatedUnit;
class TemplateDatabase;
class UnitTemplate;
struct AvailableItem;
struct SuborganizationEntry;

struct ItemDetails {
    // A template: type letter and reference number with the name, nation,
    // echelon, date range, morale, a platoon's record values and names, and an
    // organization's entries with their date ranges, alternatives and
    // promotion chains. `date` marks the entries in force at the filter date.
    static std::vector<std::string> ofTemplate(const UnitTemplate& t, MonthYear date);
    // An entry of an organization: its label, date range, promotion and
    // alternatives with their probabilities.
    static std::vector<std::string> ofEntry(const SuborganizationEntry& entry, MonthYear date);
    // An item of the Available tree: a template, an entry or an alternative's
    // template; nothing for the root, nations and folders.
    static std::vector<std::string> ofAvailableItem(const AvailableItem& item, MonthYear date);
    // A created item: serial number, reference number, whether the database
    // has its template, morale, and a leader's command rating.
    static std::vector<std::string> ofCreatedItem(const TemplateDatabase& database, const CreatedUnit& item);

    // "June 1948 - December 1973".
    static std::string dateRange(MonthYear start, MonthYear end);
};

} // namespace kestrel
