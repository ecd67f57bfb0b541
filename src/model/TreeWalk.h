// Pre-order walks over a created item's subtree without recursion.
#pragma once

#include "model/CreatedOrg.h"

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace kestrel {

// What a visitor wants after seeing an item.
enum class WalkStep {
    Descend, // go on into the item's children
    Skip,    // go on, but not into the item's children
    Stop,    // end the walk here
};

// Visits the item and then, for organizations, the children in list order, each
// before its own children: the order of a recursive walk, with the pending
// organizations kept on an explicit stack. Returns false when the visitor stopped.
template <class Unit, class Visitor>
bool walkPreOrder(Unit& root, Visitor&& visit)
{
    constexpr bool isConst = std::is_const_v<Unit>;
    using Item = std::conditional_t<isConst, const CreatedUnit, CreatedUnit>;
    using Org = std::conditional_t<isConst, const CreatedOrg, CreatedOrg>;
    WalkStep step = visit(static_cast<Item&>(root));
    if (step == WalkStep::Stop)
        return false;
    Org* org = orgOf(root);
    if (step == WalkStep::Skip || org == nullptr || org->children().empty())
        return true;

    std::vector<std::pair<Org*, std::size_t>> stack;
    stack.emplace_back(org, 0);
    while (!stack.empty()) {
        Org* current = stack.back().first;
        const std::size_t index = stack.back().second;
        if (index == current->children().size()) {
            stack.pop_back();
            continue;
        }
        stack.back().second = index + 1;
        Item& child = *current->children()[index];
        step = visit(child);
        if (step == WalkStep::Stop)
            return false;
        Org* childOrg = orgOf(child);
        if (step == WalkStep::Descend && childOrg != nullptr && !childOrg->children().empty())
            stack.emplace_back(childOrg, 0);
    }
    return true;
}

} // namespace kestrel
