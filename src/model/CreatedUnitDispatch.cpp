// CreatedUnit's operations that an organization does its own way: each looks
// at isOrg() and hands an organization to CreatedOrg's version, so that an item
// needs no table of virtual functions. The item's own file knows nothing of
// CreatedOrg; this is the one place where the base meets its subclass, with
// the making and deleting of items, which must know both classes' sizes.
#include "model/CreatedOrg.h"

#include "model/CommandRating.h"
#include "model/ItemPool.h"

namespace kestrel {

void* CreatedUnit::operator new(std::size_t bytes)
{
    return ItemPool::allocate(bytes);
}

void CreatedUnit::operator delete(CreatedUnit* item, std::destroying_delete_t)
{
    if (item->isOrg_) {
        auto* org = static_cast<CreatedOrg*>(item);
        org->~CreatedOrg();
        ItemPool::release(org, sizeof(CreatedOrg));
    } else {
        item->~CreatedUnit();
        ItemPool::release(item, sizeof(CreatedUnit));
    }
}

std::unique_ptr<CreatedUnit> CreatedUnit::create(UnitLevel level, CreatedOrg* parent)
{
    if (level == 0)
        return std::make_unique<CreatedUnit>(level, parent);
    return std::make_unique<CreatedOrg>(level, parent);
}

CreatedOrg* CreatedUnit::asOrg()
{
    return isOrg_ ? static_cast<CreatedOrg*>(this) : nullptr;
}

const CreatedOrg* CreatedUnit::asOrg() const
{
    return isOrg_ ? static_cast<const CreatedOrg*>(this) : nullptr;
}

void CreatedUnit::setMorale(int value)
{
    if (CreatedOrg* org = orgOf(*this)) {
        org->setMorale(value);
        return;
    }
    morale = value;
}

void CreatedUnit::clearMark()
{
    if (CreatedOrg* org = orgOf(*this)) {
        org->clearMark();
        return;
    }
    marked = false;
}

CreatedUnit* CreatedUnit::findBySerialNumber(int serial)
{
    if (CreatedOrg* org = orgOf(*this))
        return org->findBySerialNumber(serial);
    return serialNumber == serial ? this : nullptr;
}

void CreatedUnit::collectAll(std::vector<CreatedUnit*>& list)
{
    if (CreatedOrg* org = orgOf(*this)) {
        org->collectAll(list);
        return;
    }
    list.push_back(this);
}

void CreatedUnit::collectLowestElements(std::vector<CreatedUnit*>& list)
{
    if (CreatedOrg* org = orgOf(*this)) {
        org->collectLowestElements(list);
        return;
    }
    const int kind = kindDigit();
    if (kind != kLeaderKind && kind != kNameOnlyKind)
        list.push_back(this);
}

void CreatedUnit::setCommandRating(int rating)
{
    if (CreatedOrg* org = orgOf(*this)) {
        org->setCommandRating(rating);
        return;
    }
    // The rating lives in the last two digits of a leader's reference number.
    if (isLeader())
        referenceNumber = withCommandRating(referenceNumber, rating);
}

bool CreatedUnit::hasLeaders() const
{
    if (const CreatedOrg* org = orgOf(*this))
        return org->hasLeaders();
    return isLeader();
}

bool CreatedUnit::hasSubOrganizations() const
{
    const CreatedOrg* org = orgOf(*this);
    return org != nullptr && org->hasSubOrganizations();
}

} // namespace kestrel
