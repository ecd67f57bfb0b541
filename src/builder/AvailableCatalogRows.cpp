// How many rows the Available tree has down to a depth, for a bound on
// what `orgtool tree` prints.
#include "builder/AvailableCatalog.h"

#include "templates/TemplateDatabase.h"
#include "templates/UnitTemplate.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kestrel {

namespace {

std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b)
{
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

bool alternativeShown(const UnitAlternative& alternative, MonthYear date)
{
    return alternative.unitTemplate != nullptr && alternative.unitTemplate->inDateRange(date);
}

} // namespace

// The rows below an organization's item down to a number of levels, each
// organization and number of levels worked out once; counts above the limit
// are only known to be above it. Without a template holding itself, no
// organization has more levels below it than twice the number of templates,
// so more levels than that are the full count of its summary.
class AvailableCatalog::DepthRows {
public:
    DepthRows(const AvailableCatalog& catalog, std::uint64_t limit)
        : catalog_(catalog), limit_(limit), allLevels_(2 * static_cast<std::int64_t>(catalog.database_.size()) + 2)
    {
    }

    std::uint64_t rowsWithin(const OrgTemplate& top, int levels)
    {
        // Nested organizations first, on a stack of their own.
        std::vector<std::pair<Key, bool>> stack{{Key{&top, levels}, false}};
        while (!stack.empty()) {
            const auto [key, nestedDone] = stack.back();
            stack.pop_back();
            if (known(key))
                continue;
            if (!nestedDone) {
                stack.emplace_back(key, true);
                forEachNested(key, [&](const Key& nested) {
                    if (!known(nested))
                        stack.emplace_back(nested, false);
                });
                continue;
            }
            std::uint64_t rows = 0;
            for (const SuborganizationEntry& entry : key.org->entries) {
                if (!entry.inDateRange(catalog_.date_))
                    continue;
                rows = saturatingAdd(rows, 1);
                if (key.levels < 2)
                    continue;
                for (const UnitAlternative& alternative : entry.alternatives) {
                    if (!alternativeShown(alternative, catalog_.date_))
                        continue;
                    rows = saturatingAdd(rows, 1);
                    if (const OrgTemplate* nested = alternative.unitTemplate->asOrgTemplate())
                        rows = saturatingAdd(rows, value(Key{nested, key.levels - 2}));
                }
            }
            rows_[key] = std::min(rows, limit_ + 1);
        }
        return value(Key{&top, levels});
    }

private:
    struct Key {
        const OrgTemplate* org;
        int levels;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const
        {
            return std::hash<const void*>()(key.org) ^ (static_cast<std::size_t>(key.levels) * 0x9E3779B97F4A7C15u);
        }
    };

    bool known(const Key& key) const { return key.levels <= 0 || key.levels >= allLevels_ || rows_.contains(key); }

    std::uint64_t value(const Key& key) const
    {
        if (key.levels <= 0)
            return 0;
        if (key.levels >= allLevels_)
            return catalog_.fullRowsBelow(*key.org);
        return rows_.at(key);
    }

    template <typename Visit>
    void forEachNested(const Key& key, Visit visit) const
    {
        if (key.levels < 2)
            return;
        for (const SuborganizationEntry& entry : key.org->entries) {
            if (!entry.inDateRange(catalog_.date_))
                continue;
            for (const UnitAlternative& alternative : entry.alternatives) {
                if (!alternativeShown(alternative, catalog_.date_))
                    continue;
                if (const OrgTemplate* nested = alternative.unitTemplate->asOrgTemplate())
                    visit(Key{nested, key.levels - 2});
            }
        }
    }

    const AvailableCatalog& catalog_;
    std::uint64_t limit_;
    std::int64_t allLevels_;
    std::unordered_map<Key, std::uint64_t, KeyHash> rows_;
};

bool AvailableCatalog::treeRowsExceed(int maxDepth, std::uint64_t limit) const
{
    std::uint64_t fullTree = 1;
    for (NationId nation : nations())
        fullTree = saturatingAdd(fullTree, saturatingAdd(1, logicalRowCount(nation)));
    if (fullTree <= limit)
        return false;
    // Below the root: nations, their folders, the templates listed in them,
    // and the rows within the levels that remain below each template.
    DepthRows below(*this, limit);
    std::uint64_t rows = 1;
    for (NationId nation : nations()) {
        if (maxDepth < 1)
            break;
        rows = saturatingAdd(rows, maxDepth >= 2 ? 1 + kLevelCount : 1);
        for (const auto& t : database_) {
            if (maxDepth < 3 || rows > limit || !listedInFolder(*t, nation))
                continue;
            rows = saturatingAdd(rows, 1);
            if (const OrgTemplate* org = t->asOrgTemplate())
                rows = saturatingAdd(rows, below.rowsWithin(*org, maxDepth - 3));
        }
    }
    return rows > limit;
}

} // namespace kestrel
