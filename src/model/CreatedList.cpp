#include "CreatedList.h"

#include "CreatedOrg.h"
#include "TreeWalk.h"

#include <utility>

namespace kestrel {

CreatedList::~CreatedList()
{
    destroyItems();
}

void CreatedList::destroyItems()
{
    // The last item first, as organizations destroy their children (see
    // ~CreatedOrg): the memory goes back in the reverse order of its taking.
    while (!items.empty())
        items.pop_back();
}

void CreatedList::clear()
{
    destroyItems();
    formatVersion = 1;
    nextSerialNumber = 0;
    date = kDefaultFilterDate;
}

void CreatedList::swap(CreatedList& other) noexcept
{
    items.swap(other.items);
    std::swap(formatVersion, other.formatVersion);
    std::swap(nextSerialNumber, other.nextSerialNumber);
    std::swap(date, other.date);
}

void CreatedList::assignSerialNumbers(CreatedUnit& item)
{
    walkPreOrder(item, [this](CreatedUnit& unit) {
        unit.serialNumber = nextSerialNumber;
        // A number read from a file may stand at the top of the range; the
        // count then wraps instead of overflowing.
        nextSerialNumber = static_cast<std::int32_t>(static_cast<std::uint32_t>(nextSerialNumber) + 1u);
        return WalkStep::Descend;
    });
}

CreatedUnit& CreatedList::addItem(std::unique_ptr<CreatedUnit> item, int morale)
{
    assignSerialNumbers(*item);
    item->setMorale(morale);
    item->parent = nullptr;
    items.push_back(std::move(item));
    return *items.back();
}

void CreatedList::appendAll(CreatedList& other)
{
    if (&other == this)
        return;
    Items taken = std::move(other.items);
    other.items.clear();
    items.reserve(items.size() + taken.size());
    for (auto& item : taken) {
        assignSerialNumbers(*item);
        item->parent = nullptr;
        items.push_back(std::move(item));
    }
}

CreatedUnit* CreatedList::findBySerialNumber(int serial) const
{
    for (const auto& item : items) {
        if (CreatedUnit* found = item->findBySerialNumber(serial))
            return found;
    }
    return nullptr;
}

} // namespace kestrel
