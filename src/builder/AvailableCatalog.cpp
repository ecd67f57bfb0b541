/*
 * Answers what the Available tree holds for a template database at one filter date. Item queries
 * (children, hasChildren, text, image) are worked out from the database on every call.
 * Per-organization results, meaning row counts and report pieces, are cached in summaries_ under
 * the template's address and built children first by summarise. setDate and forget drop that
 * cache. Report listing expands the cached pieces lazily against a shared budget of kMaxReports,
 * so its cost follows the reports actually given.
 */
#include "builder/AvailableCatalog.h"

#include "builder/ChoiceQuestion.h"

#include "templates/TemplateDatabase.h"
#include "templates/UnitTemplate.h"

#include <limits>

namespace kestrel {

namespace {

// Prefix of both missing-subunit reports; an entry's report becomes e.g. "Missing subunits for:
// Support, " followed by the text of the organization item above the entry.
constexpr const char* kMissingSubunits = "Missing subunits for: ";

std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b)
{
    // Clamps at the largest value instead of wrapping, so counts from doubling chains stop there:
    // max - 1 plus 5 gives max.
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

bool alternativeShown(const UnitAlternative& alternative, MonthYear date)
{
    // Alternatives with a null template or one outside the date are skipped everywhere, both in
    // the tree and in the counts.
    return alternative.unitTemplate != nullptr && alternative.unitTemplate->inDateRange(date);
}

} // namespace

// What filling an item of an organization below it yields: how many items,
// and the reports in the order in which they arise. The reports of a nested
// organization are kept as a reference to its own summary, so that an
// organization that appears many times is worked out once.
struct AvailableCatalog::Summary {
    struct Piece {
        enum class Type { Fixed, EntryMissing, Nested };
        Type type;
        // Fixed: the whole text. EntryMissing: the text before the label of
        // the organization item above the entry. Nested: the text of the item
        // that stands for the nested organization.
        std::string text;
        // Set only for Nested pieces; its summary is fetched through summaryOf when the piece is
        // expanded.
        const OrgTemplate* nested = nullptr;
    };

    // Set only once summariseFromNested has finished; a slot that exists but is not done is still
    // waiting on its nested organizations, and summaryOf treats it as missing.
    bool done = false;
    // One for each entry at the date, one for each shown alternative, plus the rows of each
    // finished nested organization.
    std::uint64_t rows = 0;
    // How many reports the pieces give with every nested organization's own.
    std::uint64_t reportCount = 0;
    std::vector<Piece> pieces;
};

// Only a reference to the database is kept, so the database must outlive the catalog.
AvailableCatalog::AvailableCatalog(const TemplateDatabase& database, MonthYear date) : database_(database), date_(date)
{
}

// Defaulted here, where Summary is complete, because destroying the unique_ptr values needs the
// full type.
AvailableCatalog::~AvailableCatalog() = default;

void AvailableCatalog::forget()
{
    // The keys are template addresses, which are no longer valid once the database reloads.
    summaries_.clear();
}

void AvailableCatalog::setDate(MonthYear date)
{
    // The date decides which entries and alternatives count, so any change of date makes every
    // summary stale.
    if (date == date_)
        return;
    date_ = date;
    summaries_.clear();
}

std::vector<NationId> AvailableCatalog::nations() const
{
    std::vector<NationId> result;
    for (NationId nation = 0; nation < kNationCount; ++nation) {
        if (database_.hasNation(nation))
            result.push_back(nation);
    }
    return result;
}

bool AvailableCatalog::listedInFolder(const UnitTemplate& t, NationId nation) const
{
    // Rejects other nations and out-of-range nations or levels, so folderTemplates can index its
    // array by level.
    if (t.nation() != nation || nation < 0 || nation >= kNationCount || t.level < 0 || t.level >= kLevelCount)
        return false;
    // Level-0 templates of the hidden kind are never listed, whatever their dates.
    if (t.level == 0 && t.kindDigit() == kHiddenKind)
        return false;
    return t.inDateRange(date_);
}

bool AvailableCatalog::listed(const UnitTemplate& t) const
{
    return listedInFolder(t, t.nation());
}

std::array<std::vector<const UnitTemplate*>, kLevelCount> AvailableCatalog::folderTemplates(NationId nation) const
{
    std::array<std::vector<const UnitTemplate*>, kLevelCount> folders;
    // Goes through the database in its iteration order, so each folder keeps that order.
    for (const auto& t : database_) {
        if (listedInFolder(*t, nation))
            folders[static_cast<std::size_t>(t->level)].push_back(t.get());
    }
    return folders;
}

std::vector<AvailableItem> AvailableCatalog::children(const AvailableItem& item) const
{
    std::vector<AvailableItem> result;
    switch (item.kind) {
    case AvailableItem::Kind::Root:
        for (NationId nation : nations())
            result.push_back(AvailableItem::nationItem(nation));
        break;
    case AvailableItem::Kind::Nation:
        // Every level gets a folder, empty or not, which is why hasChildren is always true for a
        // nation.
        for (UnitLevel level = 0; level < kLevelCount; ++level)
            result.push_back(AvailableItem::folder(item.nation, level));
        break;
    case AvailableItem::Kind::Folder:
        for (const auto& t : database_) {
            // The whole database is scanned on every call and filtered to this folder's level and
            // nation.
            if (t->level == item.level && listedInFolder(*t, item.nation))
                result.push_back(AvailableItem::templateItem(*t));
        }
        break;
    case AvailableItem::Kind::Template:
    case AvailableItem::Kind::Alternative:
        // Template and Alternative items expand alike; a template that is not an organization has
        // no children.
        if (const OrgTemplate* org = item.unitTemplate->asOrgTemplate()) {
            for (const SuborganizationEntry& entry : org->entries) {
                if (entry.inDateRange(date_))
                    result.push_back(AvailableItem::entryItem(entry));
            }
        }
        break;
    case AvailableItem::Kind::Entry:
        // An entry whose alternatives are all skipped has no children, and such an entry is what
        // gives an EntryMissing report.
        for (const UnitAlternative& alternative : item.entry->alternatives) {
            if (alternativeShown(alternative, date_))
                result.push_back(AvailableItem::alternative(*alternative.unitTemplate, alternative.probability));
        }
        break;
    }
    return result;
}

bool AvailableCatalog::hasChildren(const AvailableItem& item) const
{
    // Each case must agree with children(): it applies the same filters but stops at the first
    // hit.
    switch (item.kind) {
    case AvailableItem::Kind::Root: return !nations().empty();
    case AvailableItem::Kind::Nation: return true;
    case AvailableItem::Kind::Folder:
        for (const auto& t : database_) {
            if (t->level == item.level && listedInFolder(*t, item.nation))
                return true;
        }
        return false;
    case AvailableItem::Kind::Template:
    case AvailableItem::Kind::Alternative:
        if (const OrgTemplate* org = item.unitTemplate->asOrgTemplate()) {
            for (const SuborganizationEntry& entry : org->entries) {
                if (entry.inDateRange(date_))
                    return true;
            }
        }
        return false;
    case AvailableItem::Kind::Entry:
        for (const UnitAlternative& alternative : item.entry->alternatives) {
            if (alternativeShown(alternative, date_))
                return true;
        }
        return false;
    }
    return false;
}

std::string AvailableCatalog::text(const AvailableItem& item)
{
    switch (item.kind) {
    case AvailableItem::Kind::Root: return kRootText;
    case AvailableItem::Kind::Nation: return nationName(item.nation);
    case AvailableItem::Kind::Folder: return folderLabel(item.level);
    case AvailableItem::Kind::Template: {
        const UnitTemplate& t = *item.unitTemplate;
        const int kind = t.kindDigit();
        const auto* platoon = dynamic_cast<const PlatoonTemplate*>(&t);
        // Only level-0 platoon templates of other kinds get their first value in brackets, e.g.
        // "Rifle Platoon [12]".
        if (t.level != 0 || platoon == nullptr || kind == kLeaderKind || kind == kNameOnlyKind)
            return std::string(t.name);
        return std::string(t.name) + " [" + std::to_string(platoon->values[0]) + "]";
    }
    case AvailableItem::Kind::Entry: return std::string(item.entry->label);
    case AvailableItem::Kind::Alternative: return alternativeLabel(item.probability, *item.unitTemplate);
    }
    return {};
}

int AvailableCatalog::image(const AvailableItem& item)
{
    switch (item.kind) {
    case AvailableItem::Kind::Root: return 0;
    case AvailableItem::Kind::Nation: return item.nation + 9;
    case AvailableItem::Kind::Folder: return item.level + 1;
    case AvailableItem::Kind::Template:
    case AvailableItem::Kind::Alternative: return item.unitTemplate->nation() + 9;
    // An entry takes the echelon image of its first alternative.
    case AvailableItem::Kind::Entry: return item.entry->firstAlternativeLevel() + 1;
    }
    return 0;
}

const UnitTemplate* AvailableCatalog::carriedTemplate(const AvailableItem& item)
{
    const bool carries = item.kind == AvailableItem::Kind::Template || item.kind == AvailableItem::Kind::Alternative;
    return carries ? item.unitTemplate : nullptr;
}

const AvailableCatalog::Summary& AvailableCatalog::summaryOf(const OrgTemplate& org) const
{
    auto it = summaries_.find(&org);
    // A missing or unfinished summary is worked out, then looked up again because the insertions
    // in summarise may rehash the map and invalidate the old iterator.
    if (it == summaries_.end() || !it->second->done) {
        summarise(org);
        it = summaries_.find(&org);
    }
    return *it->second;
}

// Works out the summaries of the organization and of every organization
// below it, children first, with an explicit stack: organizations may refer
// to earlier organizations of their own level, so chains can be long.
void AvailableCatalog::summarise(const OrgTemplate& org) const
{
    // The flag marks the second visit: the first pushes the organization back with true and then
    // its nested ones above it, so they are popped and finished before it.
    std::vector<std::pair<const OrgTemplate*, bool>> stack{{&org, false}};
    while (!stack.empty()) {
        const auto [current, childrenDone] = stack.back();
        stack.pop_back();
        // operator[] creates an empty slot on first sight; a filled slot on a first visit means
        // the organization is done or still pending.
        std::unique_ptr<Summary>& slot = summaries_[current];
        if (!childrenDone) {
            if (slot)
                continue; // done already, or on the stack (a loop, which loaded files cannot make)
            // The slot is filled before its nested organizations are pushed, which marks it
            // pending so that it is not pushed again.
            slot = std::make_unique<Summary>();
            stack.emplace_back(current, true);
            pushUnsummarised(*current, stack);
            continue;
        }
        // On a loop, a nested organization that is still pending is not done, so
        // summariseFromNested leaves it out.
        summariseFromNested(*current, *slot);
        slot->done = true;
    }
}

void AvailableCatalog::pushUnsummarised(const OrgTemplate& org,
                                        std::vector<std::pair<const OrgTemplate*, bool>>& stack) const
{
    for (const SuborganizationEntry& entry : org.entries) {
        if (!entry.inDateRange(date_))
            continue;
        for (const UnitAlternative& alternative : entry.alternatives) {
            if (!alternativeShown(alternative, date_))
                continue;
            if (const OrgTemplate* nested = alternative.unitTemplate->asOrgTemplate()) {
                // Only organizations without any slot are pushed; done and pending ones are not.
                if (summaries_.find(nested) == summaries_.end())
                    stack.emplace_back(nested, false);
            }
        }
    }
}

void AvailableCatalog::summariseFromNested(const OrgTemplate& org, Summary& summary) const
{
    bool anyEntry = false;
    for (const SuborganizationEntry& entry : org.entries) {
        if (!entry.inDateRange(date_))
            continue;
        anyEntry = true;
        // Example: one entry with two platoon alternatives gives 1 + 2 = 3 rows; if one
        // alternative is instead an organization of 3 rows, the total is 1 + 2 + 3 = 6.
        summary.rows = saturatingAdd(summary.rows, 1);
        bool anyAlternative = false;
        for (const UnitAlternative& alternative : entry.alternatives) {
            if (!alternativeShown(alternative, date_))
                continue;
            anyAlternative = true;
            summary.rows = saturatingAdd(summary.rows, 1);
            const OrgTemplate* nested = alternative.unitTemplate->asOrgTemplate();
            if (nested == nullptr)
                continue;
            const auto found = summaries_.find(nested);
            // A nested organization that is not done adds no rows and no reports.
            if (found == summaries_.end() || !found->second->done)
                continue;
            summary.rows = saturatingAdd(summary.rows, found->second->rows);
            // A Nested piece is stored only when the nested organization has reports; its text is
            // the alternative's label, which its EntryMissing reports will end with.
            if (found->second->reportCount > 0) {
                summary.pieces.push_back(
                    {Summary::Piece::Type::Nested, alternativeLabel(alternative.probability, *nested), nested});
                summary.reportCount = saturatingAdd(summary.reportCount, found->second->reportCount);
            }
        }
        // One report per entry with no shown alternative; the item text is added when it is
        // expanded.
        if (!anyAlternative) {
            summary.pieces.push_back(
                {Summary::Piece::Type::EntryMissing, kMissingSubunits + std::string(entry.label) + ", ", nullptr});
            summary.reportCount = saturatingAdd(summary.reportCount, 1);
        }
    }
    // All entries outside the date give one fixed report naming the organization and its reference
    // number; an organization with no entries gives none.
    if (!anyEntry && !org.entries.empty()) {
        summary.pieces.push_back(
            {Summary::Piece::Type::Fixed,
             kMissingSubunits + std::string(org.name) + " (" + std::to_string(org.referenceNumber) + ")", nullptr});
        summary.reportCount = saturatingAdd(summary.reportCount, 1);
    }
}

// Gives the organization's reports in order until the budget is spent; every
// report given takes one from it. A nested piece is entered only when a
// report of it is still given, so the work follows the reports given, not
// the (possibly astronomical) number of places an organization appears in.
void AvailableCatalog::reportsOf(const OrgTemplate& org, const std::string& itemText, std::uint64_t& budget,
                                 const std::function<void(const std::string&)>& report) const
{
    struct Frame {
        const Summary* summary;
        std::size_t next;
        const std::string* itemText;
    };
    // Summaries live behind unique_ptr, so the pointers to them and to their piece texts stay
    // valid while summaryOf inserts into the map.
    std::vector<Frame> stack{{&summaryOf(org), 0, &itemText}};
    // Checked before every piece, so listing stops as soon as the budget reaches zero, even deep
    // inside nested frames.
    while (!stack.empty() && budget > 0) {
        Frame& frame = stack.back();
        if (frame.next == frame.summary->pieces.size()) {
            stack.pop_back();
            continue;
        }
        const Summary::Piece& piece = frame.summary->pieces[frame.next++];
        switch (piece.type) {
        case Summary::Piece::Type::Fixed:
            report(piece.text);
            --budget;
            break;
        case Summary::Piece::Type::EntryMissing:
            report(piece.text + *frame.itemText);
            --budget;
            break;
        // Entering a nested organization costs nothing; its reports end with this piece's text
        // instead of the outer item's.
        case Summary::Piece::Type::Nested: stack.push_back({&summaryOf(*piece.nested), 0, &piece.text}); break;
        }
    }
}

void AvailableCatalog::forEachNationReport(NationId nation, const std::function<void(const std::string&)>& report) const
{
    forEachNationReport(nation, [&](const UnitTemplate*, const std::string& text) { report(text); });
}

void AvailableCatalog::forEachNationReport(NationId nation, const ReportOfTemplate& report) const
{
    // total adds up every report from the summaries' counts without walking them, including those
    // past the budget.
    std::uint64_t total = 0;
    std::uint64_t budget = kMaxReports;
    for (const auto& t : database_) {
        if (!listedInFolder(*t, nation))
            continue;
        if (const OrgTemplate* org = t->asOrgTemplate()) {
            total = saturatingAdd(total, summaryOf(*org).reportCount);
            // Once the budget is spent, later templates still add to total but give no texts.
            if (budget > 0)
                reportsOf(*org, text(AvailableItem::templateItem(*t)), budget,
                          [&](const std::string& reportText) { report(t.get(), reportText); });
        }
    }
    // Example: 1500 reports give the first 1000 and then "... and 500 more reports", with a null
    // template.
    if (total > kMaxReports)
        report(nullptr, moreReportsText(total - kMaxReports));
}

std::string AvailableCatalog::moreReportsText(std::uint64_t count)
{
    // Singular only when count is exactly 1.
    return "... and " + std::to_string(count) + (count == 1 ? " more report" : " more reports");
}

std::vector<std::string> AvailableCatalog::nationReports(NationId nation) const
{
    std::vector<std::string> reports;
    forEachNationReport(nation, [&](const std::string& text) { reports.push_back(text); });
    return reports;
}

std::uint64_t AvailableCatalog::fullRowsBelow(const OrgTemplate& org) const
{
    return summaryOf(org).rows;
}

std::uint64_t AvailableCatalog::logicalRowCount(NationId nation) const
{
    // A nation without templates, or out of range, has no rows.
    if (!database_.hasNation(nation) || nation < 0 || nation >= kNationCount)
        return 0;
    // Starts with one row per folder, then adds one per listed template and each organization's
    // rows; 2 listed platoons with 8 folders give 10.
    std::uint64_t rows = kLevelCount;
    for (const auto& t : database_) {
        if (!listedInFolder(*t, nation))
            continue;
        rows = saturatingAdd(rows, 1);
        if (const OrgTemplate* org = t->asOrgTemplate())
            rows = saturatingAdd(rows, summaryOf(*org).rows);
    }
    return rows;
}

} // namespace kestrel
