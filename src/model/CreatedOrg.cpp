#include "CreatedOrg.h"

#include "TreeWalk.h"

#include <utility>

namespace kestrel {

CreatedOrg::~CreatedOrg()
{
    if (children.empty())
        return;
    // Children are destroyed in list order, each subtree before the next
    // sibling, as a recursive destructor would; but the organizations still
    // being emptied wait on an explicit stack, so that the destructor of each
    // organization runs with no children left.
    std::vector<std::pair<CreatedOrg*, std::size_t>> stack;
    stack.emplace_back(this, 0);
    while (!stack.empty()) {
        CreatedOrg* org = stack.back().first;
        const std::size_t index = stack.back().second;
        if (index == org->children.size()) {
            org->children.clear();
            stack.pop_back();
            if (!stack.empty()) {
                // The emptied organization itself goes now.
                CreatedOrg* owner = stack.back().first;
                owner->children[stack.back().second - 1].reset();
            }
            continue;
        }
        stack.back().second = index + 1;
        std::unique_ptr<CreatedUnit>& child = org->children[index];
        CreatedOrg* childOrg = orgOf(*child);
        if (childOrg != nullptr && !childOrg->children.empty())
            stack.emplace_back(childOrg, 0);
        else
            child.reset();
    }
}

CreatedUnit& CreatedOrg::appendChild(std::unique_ptr<CreatedUnit> child)
{
    child->parent = this;
    children.push_back(std::move(child));
    return *children.back();
}

void CreatedOrg::setMorale(int value)
{
    walkPreOrder(*this, [value](CreatedUnit& item) {
        item.morale = value;
        return WalkStep::Descend;
    });
}

void CreatedOrg::clearMark()
{
    walkPreOrder(*this, [](CreatedUnit& item) {
        item.marked = false;
        return WalkStep::Descend;
    });
}

CreatedUnit* CreatedOrg::findBySerialNumber(int serial)
{
    CreatedUnit* found = nullptr;
    walkPreOrder(*this, [serial, &found](CreatedUnit& item) {
        if (item.serialNumber != serial)
            return WalkStep::Descend;
        found = &item;
        return WalkStep::Stop;
    });
    return found;
}

void CreatedOrg::collectAll(std::vector<CreatedUnit*>& list)
{
    walkPreOrder(*this, [&list](CreatedUnit& item) {
        list.push_back(&item);
        return WalkStep::Descend;
    });
}

void CreatedOrg::collectLowestElements(std::vector<CreatedUnit*>& list)
{
    walkPreOrder(*this, [&list](CreatedUnit& item) {
        if (item.isOrg() && item.hasSubOrganizations())
            return WalkStep::Descend;
        if (item.isOrg())
            list.push_back(&item);
        else
            item.CreatedUnit::collectLowestElements(list);
        return WalkStep::Skip;
    });
}

void CreatedOrg::setCommandRating(int value)
{
    // The organization's own number follows the leader rule as well.
    walkPreOrder(*this, [value](CreatedUnit& item) {
        item.CreatedUnit::setCommandRating(value);
        return WalkStep::Descend;
    });
}

bool CreatedOrg::hasLeaders() const
{
    // Only platoon-level units are tested; an organization's own number never is.
    return !walkPreOrder(*this, [](const CreatedUnit& item) {
        if (item.isOrg())
            return WalkStep::Descend;
        return item.isLeader() ? WalkStep::Stop : WalkStep::Skip;
    });
}

bool CreatedOrg::hasSubOrganizations() const
{
    for (const auto& child : children) {
        if (child->level != 0)
            return true;
    }
    return false;
}

} // namespace kestrel
