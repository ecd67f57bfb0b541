#include "OrgFileReader.h"

#include "CreatedOrg.h"
#include "OrgFileNumbers.h"

#include <climits>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace kestrel {

using namespace orgfile;

namespace {

// The get area of any stream buffer, reached through the members that stream
// buffers offer their derived classes.
struct GetArea : std::streambuf {
    static char* current(std::streambuf& buffer) { return (buffer.*&GetArea::gptr)(); }
    static char* end(std::streambuf& buffer) { return (buffer.*&GetArea::egptr)(); }
    static void advance(std::streambuf& buffer, std::ptrdiff_t count)
    {
        while (count > 0) {
            const int step = count > INT_MAX ? INT_MAX : static_cast<int>(count);
            (buffer.*&GetArea::gbump)(step);
            count -= step;
        }
    }
};

} // namespace

void OrgFileReader::sync()
{
    if (start_ == &single_) {
        // The one character was taken from the buffer already; if the reader
        // did not use it, it goes back.
        if (next_ == start_)
            buffer_.sputbackc(single_);
    } else if (next_ != start_) {
        GetArea::advance(buffer_, next_ - start_);
    }
    start_ = next_ = end_ = nullptr;
}

bool OrgFileReader::refill()
{
    sync();
    if (buffer_.sgetc() == kEnd)
        return false;
    start_ = next_ = GetArea::current(buffer_);
    end_ = GetArea::end(buffer_);
    if (next_ == nullptr || next_ == end_) {
        // A buffer that hands out one character at a time.
        single_ = static_cast<char>(buffer_.sbumpc());
        start_ = next_ = &single_;
        end_ = &single_ + 1;
    }
    return true;
}

int OrgFileReader::get()
{
    const int c = take();
    if (c == '\r' && peek() == '\n') {
        bump();
        return '\n';
    }
    return c;
}

void OrgFileReader::skipSpace()
{
    for (;;) {
        if (next_ == end_ && !refill())
            return;
        next_ = skipSpaces(next_, end_);
        if (next_ != end_)
            return;
    }
}

int OrgFileReader::nextNonSpace()
{
    skipSpace();
    return take();
}

void OrgFileReader::skipLine()
{
    while (next_ != end_ || refill()) {
        const void* lineFeed = std::memchr(next_, '\n', static_cast<std::size_t>(end_ - next_));
        if (lineFeed != nullptr) {
            next_ = static_cast<const char*>(lineFeed) + 1;
            return;
        }
        next_ = end_;
    }
}

bool OrgFileReader::readInt(std::int32_t& value)
{
    const char* next = next_;
    std::int32_t scanned = 0;
    const Scan scan = scanInt(next, end_, scanned);
    if (scan == Scan::RanOut)
        return readIntFrom(*this, value);
    next_ = next;
    if (scan == Scan::Failed)
        return false;
    value = scanned;
    return true;
}

bool OrgFileReader::readUnsigned(std::uint32_t& value)
{
    const char* next = next_;
    bool negative = false;
    bool overflow = false;
    std::uint64_t magnitude = 0;
    const Scan scan = scanMagnitude(next, end_, negative, magnitude, overflow);
    if (scan == Scan::RanOut)
        return readUnsignedFrom(*this, value);
    next_ = next;
    return scan == Scan::Read && toUnsigned(negative, magnitude, overflow, value);
}

bool OrgFileReader::readNumbers(CreatedUnit& item)
{
    // Nearly always the whole line is at hand: read it without refilling, and
    // only when the characters at hand run out, read again the general way.
    const char* next = next_;
    std::uint32_t referenceNumber = 0;
    std::int32_t serialNumber = 0;
    std::int32_t morale = 0;
    Scan scan = scanReferenceNumber(next, end_, referenceNumber);
    if (scan == Scan::Read)
        scan = scanInt(next, end_, serialNumber);
    if (scan == Scan::Read)
        scan = scanInt(next, end_, morale);
    if (scan != Scan::RanOut) {
        next_ = next;
        if (scan == Scan::Failed)
            return false;
        item.referenceNumber = referenceNumber;
        item.serialNumber = serialNumber;
        item.morale = morale;
        return true;
    }
    return readReferenceNumberFrom(*this, item.referenceNumber) && readIntFrom(*this, item.serialNumber)
        && readIntFrom(*this, item.morale);
}

void OrgFileReader::readName(std::string& name)
{
    // The usual case: the whole line is at hand and not too long. A carriage
    // return inside the name stays; one right before the line feed is part of
    // the line end.
    const void* found = next_ != end_ ? std::memchr(next_, '\n', static_cast<std::size_t>(end_ - next_)) : nullptr;
    if (found != nullptr) {
        const auto* lineFeed = static_cast<const char*>(found);
        const char* nameEnd = lineFeed != next_ && lineFeed[-1] == '\r' ? lineFeed - 1 : lineFeed;
        if (static_cast<std::size_t>(nameEnd - next_) <= CreatedUnit::kMaxNameLength) {
            name.assign(next_, nameEnd);
            next_ = lineFeed + 1;
            return;
        }
    }
    char text[CreatedUnit::kMaxNameLength];
    std::size_t length = 0;
    for (;;) {
        if (next_ == end_ && !refill())
            break;
        // Copy the run of plain characters at once.
        const std::size_t room = CreatedUnit::kMaxNameLength - length;
        std::size_t run = 0;
        const auto available = static_cast<std::size_t>(end_ - next_);
        while (run < available && run < room && next_[run] != '\n' && next_[run] != '\r')
            ++run;
        std::memcpy(text + length, next_, run);
        length += run;
        next_ += run;
        if (next_ == end_)
            continue;
        const char c = *next_;
        if (c == '\n') {
            ++next_;
            break;
        }
        if (c == '\r') {
            // Only a line feed after it tells whether it ends the line.
            if (next_ + 1 != end_) {
                if (next_[1] == '\n') {
                    next_ += 2;
                    break;
                }
                if (length == CreatedUnit::kMaxNameLength)
                    break; // the carriage return stays for the next read
                text[length++] = '\r';
                ++next_;
                continue;
            }
            // The carriage return ends the characters at hand: take it from
            // the buffer itself to see what follows.
            ++next_;
            sync();
            if (buffer_.sgetc() == '\n') {
                buffer_.sbumpc();
                break;
            }
            if (length == CreatedUnit::kMaxNameLength) {
                buffer_.sungetc();
                break;
            }
            text[length++] = '\r';
            continue;
        }
        break; // the name is as long as it may be; the rest stays
    }
    name.assign(text, length);
}

bool OrgFileReader::readItemLine(CreatedUnit& item)
{
    if (!readNumbers(item))
        return false;
    get(); // the separator before the name, normally a space
    readName(item.name);
    return true;
}

bool OrgFileReader::readItem(CreatedUnit& item)
{
    if (!readItemLine(item))
        return false;
    CreatedOrg* org = orgOf(item);
    return org == nullptr || readChildren(*org);
}

bool OrgFileReader::readChildren(CreatedOrg& org)
{
    // The organizations still open, innermost last; each child organization
    // joins its parent's children as soon as its own line is read.
    std::vector<CreatedOrg*> open{&org};
    while (!open.empty()) {
        // The first character of a line inside an organization is its
        // indentation, unless the line is empty: that closes the organization.
        const int first = get();
        if (first == '\n') {
            open.pop_back();
            continue;
        }
        const int letter = first == kEnd ? kEnd : nextNonSpace();
        if (letter == kEnd)
            return true; // the end of the file closes every open organization
        if (letter == 'E') {
            skipLine();
            open.pop_back();
            continue;
        }
        CreatedOrg* parent = open.back();
        std::unique_ptr<CreatedUnit> child = CreatedUnit::create(levelOfLetter(static_cast<char>(letter)), parent);
        if (!readItemLine(*child)) {
            // The broken child goes, and so does every open organization
            // around it below org: each failed in turn.
            if (open.size() > 1)
                org.children.pop_back();
            return false;
        }
        CreatedOrg* childOrg = orgOf(*child);
        parent->children.push_back(std::move(child));
        if (childOrg != nullptr) {
            // Most organizations hold a few children; room for them at once
            // spares the list growing one step at a time.
            childOrg->children.reserve(4);
            open.push_back(childOrg);
        }
    }
    return true;
}

} // namespace kestrel
