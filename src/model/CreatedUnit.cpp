#include "model/CreatedUnit.h"

#include "model/CommandRating.h"
#include "model/CreatedOrg.h"
#include "model/ItemPool.h"
#include "model/OrgFileReader.h"
#include "model/OrgFileWriter.h"

#include <istream>
#include <ostream>

namespace kestrel {

CreatedUnit::CreatedUnit(UnitLevel itemLevel, CreatedOrg* parentOrg) : level(itemLevel), parent_(parentOrg) {}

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

// Each operation below hands an organization to CreatedOrg's own version.

void CreatedUnit::setMorale(int value)
{
    if (CreatedOrg* org = orgOf(*this)) {
        org->setMorale(value);
        return;
    }
    morale = value;
}

std::istream& CreatedUnit::read(std::istream& in)
{
    if (CreatedOrg* org = orgOf(*this))
        return org->read(in);
    std::streambuf* buffer = OrgFileReader::readableBuffer(in);
    if (buffer != nullptr && !OrgFileReader(*buffer).readItemLine(*this))
        in.setstate(std::ios::failbit);
    return in;
}

std::ostream& CreatedUnit::write(std::ostream& out, int indent) const
{
    if (const CreatedOrg* org = orgOf(*this))
        return org->write(out, indent);
    std::streambuf* buffer = OrgFileWriter::writableBuffer(out);
    return buffer == nullptr ? out : OrgFileWriter::finishWrite(out, OrgFileWriter(*buffer).writeUnit(*this, indent));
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

void CreatedUnit::setName(std::string_view text)
{
    name = nameAsSaved(text);
}

std::string nameAsSaved(std::string_view text)
{
    std::string result = withoutParenthesizedGroups(text);
    std::erase(result, '\n');
    if (result.size() > CreatedUnit::kMaxNameLength)
        result.resize(CreatedUnit::kMaxNameLength);
    return result;
}

std::string withoutParenthesizedGroups(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t open = text.find('(', pos);
        if (open == std::string_view::npos) {
            result.append(text.substr(pos));
            break;
        }
        result.append(text.substr(pos, open - pos));
        const std::size_t close = text.find(')', open + 1);
        if (close == std::string_view::npos)
            break;
        pos = close + 1;
    }
    return result;
}

} // namespace kestrel
