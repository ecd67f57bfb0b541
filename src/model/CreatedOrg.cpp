#include "model/CreatedOrg.h"

#include "model/TreeWalk.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <utility>

namespace kestrel {

CreatedOrg::~CreatedOrg()
{
    if (children_.empty())
        return;
    // The subtree goes in the reverse of the order in which reading or
    // building makes it: an organization's children list first (it is made
    // when the organization is complete), then its children from the last to
    // the first, each with its own subtree, then the organization itself. The
    // heap hands freed blocks out again last in, first out, so the next
    // document takes them in their first order, one after another, instead
    // of jumping about memory that has long left the caches.
    // Items wait on an explicit stack rather than in nested destructor calls,
    // so that any depth is safe; each is destroyed with no children left.
    std::vector<std::unique_ptr<CreatedUnit>> waiting;
    auto takeChildren = [&waiting](CreatedOrg& org) {
        std::move(org.children_.begin(), org.children_.end(), std::back_inserter(waiting));
        Children().swap(org.children_);
    };
    takeChildren(*this);
    while (!waiting.empty()) {
        CreatedOrg* last = orgOf(*waiting.back());
        if (last != nullptr && !last->children_.empty())
            takeChildren(*last);
        else
            waiting.pop_back();
    }
}

CreatedUnit& CreatedOrg::appendChild(std::unique_ptr<CreatedUnit> child)
{
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

CreatedUnit& CreatedOrg::insertChild(std::size_t position, std::unique_ptr<CreatedUnit> child)
{
    child->parent_ = this;
    const auto at = children_.begin() + static_cast<std::ptrdiff_t>(std::min(position, children_.size()));
    return **children_.insert(at, std::move(child));
}

std::unique_ptr<CreatedUnit> CreatedOrg::takeChild(std::size_t position)
{
    const auto at = children_.begin() + static_cast<std::ptrdiff_t>(position);
    std::unique_ptr<CreatedUnit> taken = std::move(*at);
    children_.erase(at);
    taken->parent_ = nullptr;
    return taken;
}

void CreatedOrg::moveChild(std::size_t from, std::size_t to)
{
    moveEntry(children_, from, to);
}

void CreatedOrg::appendMadeChildren(std::span<std::unique_ptr<CreatedUnit>> made)
{
    children_.reserve(children_.size() + made.size());
    for (auto& child : made) {
        assert(child->parent_ == this);
        children_.push_back(std::move(child));
    }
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

void CreatedOrg::setCommandRating(int rating)
{
    // Only platoon-level units are changed: an organization's own number
    // designates its template, even where its hundreds digit is a leader's.
    walkPreOrder(*this, [rating](CreatedUnit& item) {
        if (item.isOrg())
            return WalkStep::Descend;
        item.CreatedUnit::setCommandRating(rating);
        return WalkStep::Skip;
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
    for (const auto& child : children_) {
        if (child->level != 0)
            return true;
    }
    return false;
}

} // namespace kestrel
