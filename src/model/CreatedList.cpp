#include "model/CreatedList.h"

#include "model/CreatedOrg.h"
#include "model/OrgFileReader.h"
#include "model/OrgFileWriter.h"
#include "model/TreeWalk.h"
#include "templates/LargePages.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <string>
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
    while (!items_.empty())
        items_.pop_back();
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
    items_.swap(other.items_);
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
    return appendItem(std::move(item));
}

CreatedUnit& CreatedList::insertItem(std::size_t position, std::unique_ptr<CreatedUnit> item)
{
    item->parent_ = nullptr;
    const auto at = items_.begin() + static_cast<std::ptrdiff_t>(std::min(position, items_.size()));
    return **items_.insert(at, std::move(item));
}

std::unique_ptr<CreatedUnit> CreatedList::takeItem(std::size_t position)
{
    const auto at = items_.begin() + static_cast<std::ptrdiff_t>(position);
    std::unique_ptr<CreatedUnit> taken = std::move(*at);
    items_.erase(at);
    return taken;
}

void CreatedList::moveItem(std::size_t from, std::size_t to)
{
    moveEntry(items_, from, to);
}

CreatedUnit* CreatedList::findBySerialNumber(int serial) const
{
    for (const auto& item : items_) {
        if (CreatedUnit* found = item->findBySerialNumber(serial))
            return found;
    }
    return nullptr;
}

namespace {

// Gives the kept large blocks back when a read ends, however it ends: those
// that the read did not take would otherwise stay resident for nothing.
struct KeptBlocksGoBack {
    KeptBlocksGoBack() = default;
    KeptBlocksGoBack(const KeptBlocksGoBack&) = delete;
    KeptBlocksGoBack& operator=(const KeptBlocksGoBack&) = delete;
    ~KeptBlocksGoBack() { giveBackKeptBlocks(); }
};

} // namespace

std::istream& CreatedList::read(std::istream& in)
{
    const KeptBlocksGoBack giveBack;
    clear();
    std::streambuf* buffer = OrgFileReader::readableBuffer(in);
    if (buffer == nullptr)
        return in;
    OrgFileReader reader(*buffer);
    auto fail = [&in]() -> std::istream& {
        in.setstate(std::ios::failbit);
        return in;
    };

    if (!reader.readInt(formatVersion))
        return fail();
    // A file of another format version is no file this reader knows.
    if (formatVersion != 1)
        return fail();
    if (!reader.readInt(nextSerialNumber) || !reader.readInt(date.month) || !reader.readInt(date.year))
        return fail();
    reader.skipLine();

    // The items' records, read by the reader that already holds the stream's
    // characters.
    if (!reader.readItems(items_))
        return fail(); // the broken item goes whole; the items before it stay
    return in;
}

std::ostream& CreatedList::write(std::ostream& out) const
{
    std::streambuf* buffer = OrgFileWriter::writableBuffer(out);
    if (buffer == nullptr)
        return out;
    OrgFileWriter writer(*buffer);
    // The first line is the format version, which is always 1.
    bool written = writer.writeLine("1") && writer.writeNumberLine(nextSerialNumber);
    if (written) {
        const std::string dateLine = std::to_string(date.month) + ' ' + std::to_string(date.year);
        written = writer.writeLine(dateLine);
    }
    for (auto it = items_.begin(); written && it != items_.end(); ++it) {
        const CreatedOrg* org = orgOf(**it);
        written = org != nullptr ? writer.writeOrg(*org, 0) : writer.writeUnit(**it, 0);
    }
    return OrgFileWriter::finishWrite(out, written);
}

} // namespace kestrel
