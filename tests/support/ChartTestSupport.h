// Organizations for the chart's tests: random ones of every shape, and what a
// chart of them is expected to show.
#pragma once

#include "chart/ChartLayout.h"

#include "model/CreatedOrg.h"
#include "model/TreeWalk.h"

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace kestrel::test {

// Reference numbers of nation 22 (side 0) or nation 1 (side 1): organizations
// carry the nation in (ref / 100000) mod 100, platoons in (ref / 1000) mod 100.
inline std::uint32_t chartReference(UnitLevel level, bool hostile, bool leader = false)
{
    const std::uint32_t nation = hostile ? 1 : 22;
    if (level == 0)
        return nation * 1000 + (leader ? 403 : 101);
    return nation * 100000 + static_cast<std::uint32_t>(level) * 10000 + 1;
}

// An organization of at most about maxItems items: each organization has up
// to maxChildren children of lower levels, some organizations are empty and
// some children are platoons among organizations, so that rows, stacked
// columns and ragged subtrees all occur.
inline std::unique_ptr<CreatedUnit> randomOrganization(std::mt19937& rng, std::size_t maxItems, int maxChildren = 6)
{
    std::uniform_int_distribution<int> topLevel(3, 7);
    auto root = CreatedUnit::create(topLevel(rng), nullptr);
    root->referenceNumber = chartReference(root->level, rng() % 4 == 0);
    root->setName("Root");
    std::size_t count = 1;
    std::vector<CreatedUnit*> open{root.get()};
    while (!open.empty() && count < maxItems) {
        CreatedUnit* item = open.back();
        open.pop_back();
        const int children = rng() % 8 == 0 ? 0 : std::uniform_int_distribution<int>(1, maxChildren)(rng);
        for (int i = 0; i < children && count < maxItems; ++i) {
            const UnitLevel level = rng() % 4 == 0 ? 0
                                                   : std::uniform_int_distribution<int>(std::max(0, item->level - 2),
                                                                                        item->level - 1)(rng);
            auto child = CreatedUnit::create(level, item->asOrg());
            child->referenceNumber = chartReference(level, rng() % 4 == 0, level == 0 && rng() % 3 == 0);
            child->setName("Unit " + std::to_string(count));
            CreatedUnit& added = item->asOrg()->appendChild(std::move(child));
            ++count;
            if (added.isOrg())
                open.insert(open.begin() + static_cast<std::ptrdiff_t>(rng() % (open.size() + 1)), &added);
        }
    }
    return root;
}

// The items a chart of the root shows, in pre-order.
inline std::vector<const CreatedUnit*> shownItems(const CreatedUnit& root, const chart::ChartOptions& options)
{
    std::vector<const CreatedUnit*> items;
    walkPreOrder(root, [&](const CreatedUnit& item) {
        items.push_back(&item);
        int depth = 0;
        for (const CreatedUnit* up = item.parent(); up != nullptr && up != root.parent(); up = up->parent())
            ++depth;
        if (options.depthLimit > 0 && depth >= options.depthLimit)
            return WalkStep::Skip;
        if (options.collapsed && options.collapsed(item))
            return WalkStep::Skip;
        return WalkStep::Descend;
    });
    return items;
}

} // namespace kestrel::test
