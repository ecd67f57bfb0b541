// What the Available tree lists at a filter date: nations, their echelon
// folders, the templates that exist at the date and, below every
// organization, its suborganization entries and their alternatives,
// recursively. The editor's tree model and `orgtool tree` both read it.
#pragma once

#include "templates/DomainCodes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kestrel {

class OrgTemplate;
class TemplateDatabase;
class UnitTemplate;
struct SuborganizationEntry;

// One item of the tree, described by what it stands for.
struct AvailableItem {
    enum class Kind { Root, Nation, Folder, Template, Entry, Alternative };

    Kind kind = Kind::Root;
    NationId nation = 0;                         // Nation, Folder
    UnitLevel level = 0;                         // Folder
    const UnitTemplate* unitTemplate = nullptr;  // Template, Alternative
    const SuborganizationEntry* entry = nullptr; // Entry
    int probability = 100;                       // Alternative

    static AvailableItem root() { return {}; }
    static AvailableItem nationItem(NationId n) { return {Kind::Nation, n, 0, nullptr, nullptr, 100}; }
    static AvailableItem folder(NationId n, UnitLevel l) { return {Kind::Folder, n, l, nullptr, nullptr, 100}; }
    static AvailableItem templateItem(const UnitTemplate& t) { return {Kind::Template, 0, 0, &t, nullptr, 100}; }
    static AvailableItem entryItem(const SuborganizationEntry& e) { return {Kind::Entry, 0, 0, nullptr, &e, 100}; }
    static AvailableItem alternative(const UnitTemplate& t, int p) { return {Kind::Alternative, 0, 0, &t, nullptr, p}; }
};

class AvailableCatalog {
public:
    static constexpr const char* kRootText = "Available Units and Organizations";
    static constexpr const char* kReportCaption = "Internal Data Error";
    static constexpr std::uint64_t kMaxReports = 1000;

    explicit AvailableCatalog(const TemplateDatabase& database, MonthYear date = kDefaultFilterDate);
    ~AvailableCatalog();
    AvailableCatalog(const AvailableCatalog&) = delete;
    AvailableCatalog& operator=(const AvailableCatalog&) = delete;

    const TemplateDatabase& database() const { return database_; }
    MonthYear date() const { return date_; }
    // A new filter date; what was worked out for the old one is forgotten.
    void setDate(MonthYear date);
    // Forgets what was worked out, before the database loads anew: it
    // points at the templates.
    void forget();

    // The nations 0 to 28, ascending, that have templates.
    std::vector<NationId> nations() const;
    // The templates that filling the nation puts into each of its eight
    // folders, in load order.
    std::array<std::vector<const UnitTemplate*>, kLevelCount> folderTemplates(NationId nation) const;

    // Whether the template is listed in a folder of its nation at the date.
    bool listed(const UnitTemplate& t) const;

    // The children of an item as the fully filled tree holds them (a folder
    // lists its templates as after filling its nation).
    std::vector<AvailableItem> children(const AvailableItem& item) const;
    // Whether children() would give anything; cheap.
    bool hasChildren(const AvailableItem& item) const;

    // The item's label. An alternative reads as its template's name at 100
    // percent, otherwise "(", the probability, "%) " and the name.
    static std::string text(const AvailableItem& item);
    // Index into the tree image list: 0 the root, level + 1 for echelons,
    // nation + 9 for nations.
    static int image(const AvailableItem& item);
    // The template that an Add command would use, or null.
    static const UnitTemplate* carriedTemplate(const AvailableItem& item);

    // The texts of the "Internal Data Error" boxes that filling the nation
    // shows, in the order in which they arise. Each organization's subtree is
    // examined once per date however often it appears. Of more than
    // kMaxReports reports only the first kMaxReports are given, followed by
    // one more saying how many were left out (moreReportsText).
    std::vector<std::string> nationReports(NationId nation) const;
    void forEachNationReport(NationId nation, const std::function<void(const std::string&)>& report) const;
    // The same, each with the template listed in the nation's folder whose
    // subtree gave it (null for the count of those left out).
    using ReportOfTemplate = std::function<void(const UnitTemplate*, const std::string&)>;
    void forEachNationReport(NationId nation, const ReportOfTemplate& report) const;
    // The number of items below the nation item once it is filled and every
    // item is expanded (folders, templates and everything below them).
    std::uint64_t logicalRowCount(NationId nation) const;

    // "... and N more reports": the last report when some were left out.
    static std::string moreReportsText(std::uint64_t count);

    // The most rows a printed tree may have: as many items as one build may
    // create. A chain of organizations that each hold two of the one before
    // doubles the rows with every link.
    static constexpr std::uint64_t kMaxTreeRows = 10'000'000;
    // Whether the tree from the root down to maxDepth levels below it (the
    // root alone at 0), every item expanded, has more than `limit` rows.
    // Counted, not walked: each organization once per number of levels left
    // below it.
    bool treeRowsExceed(int maxDepth, std::uint64_t limit) const;

private:
    struct Summary;
    class DepthRows;

    bool listedInFolder(const UnitTemplate& t, NationId nation) const;
    const Summary& summaryOf(const OrgTemplate& org) const;
    // The rows below an organization's item, every item expanded.
    std::uint64_t fullRowsBelow(const OrgTemplate& org) const;
    void summarise(const OrgTemplate& org) const;
    // The two steps of summarise for one organization: the nested ones it
    // waits for, then its summary from theirs.
    void pushUnsummarised(const OrgTemplate& org, std::vector<std::pair<const OrgTemplate*, bool>>& stack) const;
    void summariseFromNested(const OrgTemplate& org, Summary& summary) const;
    void reportsOf(const OrgTemplate& org, const std::string& itemText, std::uint64_t& budget,
                   const std::function<void(const std::string&)>& report) const;

    const TemplateDatabase& database_;
    MonthYear date_;
    mutable std::unordered_map<const OrgTemplate*, std::unique_ptr<Summary>> summaries_;
};

} // namespace kestrel
