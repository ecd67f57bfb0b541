// Reading and writing organization files: the item records and the document.
#include "CreatedList.h"

#include "CreatedOrg.h"
#include "OrgFileReader.h"
#include "OrgFileWriter.h"

#include <istream>
#include <ostream>

namespace kestrel {

namespace {

// The buffer of a stream that is ready for reading; null otherwise, with the
// stream then failed as an extraction would leave it.
std::streambuf* readableBuffer(std::istream& in)
{
    if (in.good() && in.rdbuf() != nullptr)
        return in.rdbuf();
    in.setstate(std::ios::failbit);
    return nullptr;
}

// The buffer of a stream that is ready for writing, after what the stream
// is tied to has been flushed, as a formatted output would do it.
std::streambuf* writableBuffer(std::ostream& out)
{
    if (out.good() && out.tie() != nullptr)
        out.tie()->flush();
    if (out.good() && out.rdbuf() != nullptr)
        return out.rdbuf();
    out.setstate(std::ios::badbit);
    return nullptr;
}

// A stream that asks for it is flushed after every write.
std::ostream& finishWrite(std::ostream& out, bool written)
{
    if (!written)
        out.setstate(std::ios::badbit);
    else if ((out.flags() & std::ios::unitbuf) != 0)
        out.flush();
    return out;
}

} // namespace

std::istream& CreatedUnit::read(std::istream& in)
{
    std::streambuf* buffer = readableBuffer(in);
    if (buffer != nullptr && !OrgFileReader(*buffer).readItemLine(*this))
        in.setstate(std::ios::failbit);
    return in;
}

std::istream& CreatedOrg::read(std::istream& in)
{
    std::streambuf* buffer = readableBuffer(in);
    if (buffer == nullptr)
        return in;
    OrgFileReader reader(*buffer);
    if (!reader.readItemLine(*this) || !reader.readChildren(*this))
        in.setstate(std::ios::failbit);
    return in;
}

std::ostream& CreatedUnit::write(std::ostream& out, int indent) const
{
    std::streambuf* buffer = writableBuffer(out);
    return buffer == nullptr ? out : finishWrite(out, OrgFileWriter(*buffer).writeUnit(*this, indent));
}

std::ostream& CreatedOrg::write(std::ostream& out, int indent) const
{
    std::streambuf* buffer = writableBuffer(out);
    return buffer == nullptr ? out : finishWrite(out, OrgFileWriter(*buffer).writeOrg(*this, indent));
}

std::istream& CreatedList::read(std::istream& in)
{
    clear();
    std::streambuf* buffer = readableBuffer(in);
    if (buffer == nullptr)
        return in;
    OrgFileReader reader(*buffer);
    auto fail = [&in]() -> std::istream& {
        in.setstate(std::ios::failbit);
        return in;
    };

    if (!reader.readInt(formatVersion))
        return fail();
    // A file of another format version gives an empty document.
    if (formatVersion != 1)
        return in;
    if (!reader.readInt(nextSerialNumber) || !reader.readInt(date.month) || !reader.readInt(date.year))
        return fail();
    reader.skipLine();

    // The items' records, each read as its own read() would, by the reader
    // that already holds the stream's characters.
    if (!reader.readItems(items_))
        return fail(); // the broken item goes whole; the items before it stay
    return in;
}

std::ostream& CreatedList::write(std::ostream& out) const
{
    std::streambuf* buffer = writableBuffer(out);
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
    return finishWrite(out, written);
}

} // namespace kestrel
