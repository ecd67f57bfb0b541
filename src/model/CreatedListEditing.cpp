// Moving, deleting, raising and lowering created items within the document.
#include "CreatedList.h"

#include "CreatedOrg.h"

#include <algorithm>
#include <utility>

namespace kestrel {

namespace {

using Items = CreatedList::Items;

Items::iterator findIn(Items& list, const CreatedUnit& item)
{
    return std::find_if(list.begin(), list.end(), [&item](const auto& p) { return p.get() == &item; });
}

} // namespace

Items& CreatedList::siblingsOf(const CreatedUnit& item)
{
    return item.parent != nullptr ? item.parent->children : items;
}

void CreatedList::moveUp(CreatedUnit& item)
{
    Items& list = siblingsOf(item);
    const auto it = findIn(list, item);
    if (it == list.end())
        return;
    if (it == list.begin())
        std::rotate(list.begin(), list.begin() + 1, list.end()); // the first wraps to the end
    else
        std::iter_swap(it - 1, it);
}

void CreatedList::moveDown(CreatedUnit& item)
{
    Items& list = siblingsOf(item);
    const auto it = findIn(list, item);
    if (it == list.end())
        return;
    if (it + 1 == list.end())
        std::rotate(list.begin(), it, list.end()); // the last wraps to the front
    else
        std::iter_swap(it, it + 1);
}

void CreatedList::moveToTop(CreatedUnit& item)
{
    Items& list = siblingsOf(item);
    const auto it = findIn(list, item);
    if (it != list.end())
        std::rotate(list.begin(), it, it + 1);
}

void CreatedList::moveToBottom(CreatedUnit& item)
{
    Items& list = siblingsOf(item);
    const auto it = findIn(list, item);
    if (it != list.end())
        std::rotate(it, it + 1, list.end());
}

void CreatedList::deleteItem(CreatedUnit& item)
{
    Items& list = siblingsOf(item);
    const auto it = findIn(list, item);
    if (it == list.end())
        return;
    // Taken out of the list first, so that the list is whole again before the
    // subtree goes.
    std::unique_ptr<CreatedUnit> doomed = std::move(*it);
    list.erase(it);
}

bool CreatedList::raise(CreatedUnit& item)
{
    CreatedOrg* formerParent = item.parent;
    if (formerParent == nullptr)
        return false;
    const auto it = findIn(formerParent->children, item);
    if (it == formerParent->children.end())
        return false;
    std::unique_ptr<CreatedUnit> moved = std::move(*it);
    formerParent->children.erase(it);
    if (CreatedOrg* grandparent = formerParent->parent) {
        grandparent->appendChild(std::move(moved));
    } else {
        moved->parent = nullptr;
        items.push_back(std::move(moved));
    }
    return true;
}

bool CreatedList::lower(CreatedUnit& item)
{
    Items& list = siblingsOf(item);
    const auto it = findIn(list, item);
    if (it == list.end() || it == list.begin())
        return false;
    CreatedUnit& previous = **(it - 1);
    CreatedOrg* newParent = previous.asOrg();
    if (newParent == nullptr || previous.level <= item.level || previous.side() != item.side())
        return false;
    std::unique_ptr<CreatedUnit> moved = std::move(*it);
    list.erase(it);
    newParent->appendChild(std::move(moved));
    return true;
}

} // namespace kestrel
