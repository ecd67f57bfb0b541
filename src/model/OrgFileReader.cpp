#include "OrgFileReader.h"

#include "CreatedOrg.h"

#include <climits>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace kestrel {

namespace {

bool isSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int digitValue(int c, int base)
{
    int value = 99;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

// Beyond this a magnitude no longer fits any field; digits are still taken.
constexpr std::uint64_t kMagnitudeLimit = std::uint64_t{1} << 40;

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

const char* skipSpaces(const char* next, const char* end)
{
    // Indentation comes in long runs of spaces; take them eight at a time.
    constexpr std::uint64_t kEightSpaces = 0x2020202020202020u;
    while (end - next >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, next, 8);
        if (word != kEightSpaces)
            break;
        next += 8;
    }
    while (next != end && isSpace(static_cast<unsigned char>(*next)))
        ++next;
    return next;
}

// Reading from the characters already in the buffer, without refilling.
enum class Scan {
    Read,
    Failed,
    RanOut, // the characters at hand ended before the number did
};

// The number rules over [next, end): the sign and the magnitude of a number.
Scan scanMagnitude(const char*& next, const char* end, bool& negative, std::uint64_t& magnitude, bool& overflow)
{
    const char* p = skipSpaces(next, end);
    if (p == end)
        return Scan::RanOut;
    negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    if (p == end)
        return Scan::RanOut;

    int base = 10;
    bool foundZero = false;
    if (*p == '0') {
        foundZero = true;
        base = 8;
        if (++p == end)
            return Scan::RanOut;
        if (*p == 'x' || *p == 'X') {
            foundZero = false;
            base = 16;
            ++p;
        }
    }

    std::uint64_t value = 0;
    bool anyDigit = false;
    bool tooLarge = false;
    if (base == 10) {
        // The usual case, written out: decimal digits of a number that fits.
        const char* first = p;
        while (p != end && static_cast<unsigned>(*p - '0') < 10u && p - first < 12)
            value = value * 10u + static_cast<unsigned>(*p++ - '0');
        anyDigit = p != first;
    }
    for (;; ++p) {
        if (p == end)
            return Scan::RanOut;
        const int digit = digitValue(static_cast<unsigned char>(*p), base);
        if (digit < 0)
            break;
        anyDigit = true;
        if (!tooLarge) {
            value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
            tooLarge = value > kMagnitudeLimit;
        }
    }
    next = p;
    magnitude = value;
    overflow = tooLarge;
    return anyDigit || foundZero ? Scan::Read : Scan::Failed;
}

// A signed 32-bit number from its sign and magnitude; false when it does not fit.
bool toInt(bool negative, std::uint64_t magnitude, bool overflow, std::int32_t& value)
{
    const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) + (negative ? 1 : 0);
    if (overflow || magnitude > limit)
        return false;
    const std::int64_t signedValue = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    value = static_cast<std::int32_t>(signedValue);
    return true;
}

// An unsigned 32-bit number: as stream extraction does, a minus sign negates
// in unsigned arithmetic.
bool toUnsigned(bool negative, std::uint64_t magnitude, bool overflow, std::uint32_t& value)
{
    if (overflow || magnitude > std::numeric_limits<std::uint32_t>::max())
        return false;
    const auto low = static_cast<std::uint32_t>(magnitude);
    value = negative ? 0u - low : low;
    return true;
}

Scan scanInt(const char*& next, const char* end, std::int32_t& value)
{
    bool negative = false;
    bool overflow = false;
    std::uint64_t magnitude = 0;
    const Scan scan = scanMagnitude(next, end, negative, magnitude, overflow);
    if (scan != Scan::Read)
        return scan;
    return toInt(negative, magnitude, overflow, value) ? Scan::Read : Scan::Failed;
}

Scan scanReferenceNumber(const char*& next, const char* end, std::uint32_t& value)
{
    const char* p = next;
    while (p != end && *p == '0')
        ++p;
    if (p == end)
        return Scan::RanOut;
    if (p != next && digitValue(static_cast<unsigned char>(*p), 10) < 0) {
        next = p;
        value = 0;
        return Scan::Read;
    }
    bool negative = false;
    bool overflow = false;
    std::uint64_t magnitude = 0;
    const Scan scan = scanMagnitude(p, end, negative, magnitude, overflow);
    next = p;
    if (scan != Scan::Read)
        return scan;
    return toUnsigned(negative, magnitude, overflow, value) ? Scan::Read : Scan::Failed;
}

// The sign and the magnitude of a number; false when it has no digit.
template <class Source>
bool readMagnitude(Source& source, bool& negative, std::uint64_t& magnitude, bool& overflow)
{
    source.skipSpace();
    int c = source.peek();
    negative = c == '-';
    if (c == '-' || c == '+') {
        source.bump();
        c = source.peek();
    }

    int base = 10;
    bool foundZero = false;
    if (c == '0') {
        // One leading zero makes the number octal; "0x" makes it hexadecimal
        // and then needs a digit of its own.
        foundZero = true;
        base = 8;
        source.bump();
        c = source.peek();
        if (c == 'x' || c == 'X') {
            foundZero = false;
            base = 16;
            source.bump();
            c = source.peek();
        }
    }

    magnitude = 0;
    overflow = false;
    bool anyDigit = false;
    for (int digit = digitValue(c, base); digit >= 0; digit = digitValue(c, base)) {
        anyDigit = true;
        if (!overflow) {
            magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
            overflow = magnitude > kMagnitudeLimit;
        }
        source.bump();
        c = source.peek();
    }
    return anyDigit || foundZero;
}

template <class Source>
bool readIntFrom(Source& source, std::int32_t& value)
{
    bool negative = false;
    bool overflow = false;
    std::uint64_t magnitude = 0;
    return readMagnitude(source, negative, magnitude, overflow) && toInt(negative, magnitude, overflow, value);
}

template <class Source>
bool readUnsignedFrom(Source& source, std::uint32_t& value)
{
    bool negative = false;
    bool overflow = false;
    std::uint64_t magnitude = 0;
    return readMagnitude(source, negative, magnitude, overflow) && toUnsigned(negative, magnitude, overflow, value);
}

template <class Source>
bool readReferenceNumberFrom(Source& source, std::uint32_t& value)
{
    // Zeros right after the type letter are dropped, so that a number written
    // with leading zeros is read in decimal. When only zeros stand there, the
    // number is 0: that is how a reference number of 0 is written.
    bool skippedZero = false;
    while (source.peek() == '0') {
        source.bump();
        skippedZero = true;
    }
    if (skippedZero && digitValue(source.peek(), 10) < 0) {
        value = 0;
        return true;
    }
    return readUnsignedFrom(source, value);
}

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
        if (childOrg != nullptr)
            open.push_back(childOrg);
    }
    return true;
}

} // namespace kestrel
