#include "model/OrgFileReader.h"

#include "model/CreatedOrg.h"
#include "model/OrgFileNumbers.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <deque>
#include <istream>
#include <iterator>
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

OrgFileReader::~OrgFileReader()
{
    sync();
}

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

void OrgFileReader::readName(ItemName& name)
{
    if (!readNameAtHand(name))
        readNameInParts(name);
}

bool OrgFileReader::readNameAtHand(ItemName& name)
{
    // The usual case: the whole line is at hand and not too long. A carriage
    // return inside the name stays; one right before the line feed is part of
    // the line end.
    const void* found = next_ != end_ ? std::memchr(next_, '\n', static_cast<std::size_t>(end_ - next_)) : nullptr;
    if (found == nullptr)
        return false;
    const auto* lineFeed = static_cast<const char*>(found);
    const char* nameEnd = lineFeed != next_ && lineFeed[-1] == '\r' ? lineFeed - 1 : lineFeed;
    if (static_cast<std::size_t>(nameEnd - next_) > CreatedUnit::kMaxNameLength)
        return false;
    name.assign(std::string_view(next_, static_cast<std::size_t>(nameEnd - next_)));
    next_ = lineFeed + 1;
    return true;
}

void OrgFileReader::readNameInParts(ItemName& name)
{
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
    name.assign(std::string_view(text, length));
}

namespace {

// The value of the digits in the low `count` bytes of digits (each byte
// 0 to 9, the first digit in the lowest byte), 1 <= count <= 8: the eight
// digits are combined two, four and eight at a time.
inline std::uint64_t valueOfDigits(std::uint64_t digits, int count)
{
    std::uint64_t value = digits << (64 - 8 * count); // leading zeros below
    value = (value * 10 + (value >> 8)) & 0x00FF00FF00FF00FFu;
    value = (value * 100 + (value >> 16)) & 0x0000FFFF0000FFFFu;
    return (value * 10000 + (value >> 32)) & 0xFFFFFFFFu;
}

// A plain decimal number at p that ends in a space: a first digit other than
// 0 and at most ten digits, or a lone 0. Within these bounds the number rules
// read it as decimal and stop at the space, so the value is the same;
// anything else is left to them. On success p stands after the space.
inline bool scanPlainNumber(const char*& p, const char* end, std::uint64_t& value)
{
    if (std::endian::native != std::endian::little || end - p < 12)
        return false; // near the end of what is at hand: the general way
    // Eight characters at once: the digits are the bytes below the first
    // one that is no digit. Subtracting '0' may borrow, and the test may
    // carry, only upwards from such a byte, so the bytes below it stay exact.
    std::uint64_t word = 0;
    std::memcpy(&word, p, 8);
    const std::uint64_t digits = word - 0x3030303030303030u;
    const std::uint64_t notDigits = ((digits + 0x7676767676767676u) | digits) & 0x8080808080808080u;
    if (notDigits == 0) {
        // Eight digits and more: at most two more may follow.
        std::uint64_t result = valueOfDigits(digits, 8);
        const char* q = p + 8;
        for (; q != p + 11; ++q) {
            const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*q) - '0');
            if (digit > 9)
                break;
            result = result * 10u + digit;
        }
        if (*p == '0' || *q != ' ')
            return false;
        value = result;
        p = q + 1;
        return true;
    }
    const int count = std::countr_zero(notDigits) / 8;
    if (count == 0 || (*p == '0' && count > 1) || p[count] != ' ')
        return false;
    value = valueOfDigits(digits, count);
    p += count + 1;
    return true;
}

} // namespace

bool OrgFileReader::readPlainItemLine(CreatedUnit& item)
{
    // Nearly every line the editor writes: three plain numbers, each followed
    // by one space (the last one being the separator before the name), and
    // the line end at hand. A reference number here has no leading zeros to
    // drop, or is a lone 0, which reads as 0 either way.
    const char* p = next_;
    std::uint64_t referenceNumber = 0;
    std::uint64_t serialNumber = 0;
    std::uint64_t morale = 0;
    if (!scanPlainNumber(p, end_, referenceNumber) || referenceNumber > std::numeric_limits<std::uint32_t>::max()
        || !scanPlainNumber(p, end_, serialNumber) || serialNumber > std::numeric_limits<std::int32_t>::max()
        || !scanPlainNumber(p, end_, morale) || morale > std::numeric_limits<std::int32_t>::max())
        return false;
    const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end_ - p));
    if (found == nullptr)
        return false;
    const auto* lineFeed = static_cast<const char*>(found);
    const char* nameEnd = lineFeed != p && lineFeed[-1] == '\r' ? lineFeed - 1 : lineFeed;
    if (static_cast<std::size_t>(nameEnd - p) > CreatedUnit::kMaxNameLength)
        return false;
    item.referenceNumber = static_cast<std::uint32_t>(referenceNumber);
    item.serialNumber = static_cast<std::int32_t>(serialNumber);
    item.morale = static_cast<std::int32_t>(morale);
    item.name.assign(std::string_view(p, static_cast<std::size_t>(nameEnd - p)));
    next_ = lineFeed + 1;
    return true;
}

bool OrgFileReader::readItemLine(CreatedUnit& item)
{
    if (readPlainItemLine(item))
        return true;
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

bool OrgFileReader::readItems(ItemList& items)
{
    // The items are gathered in a deque, whose blocks stay small, and join
    // items at the end at their final number. A growing list would ask the
    // heap for ever larger blocks on the way, and each such request first
    // merges every small block freed since (a whole earlier document): work
    // that would fall into the middle of the read.
    std::deque<std::unique_ptr<CreatedUnit>> read;
    bool good = true;
    for (int letter = nextNonSpace(); letter != kEnd; letter = nextNonSpace()) {
        std::unique_ptr<CreatedUnit> item = CreatedUnit::create(levelOfLetter(static_cast<char>(letter)), nullptr);
        if (!readItem(*item)) {
            good = false; // the broken item goes whole; the items before it stay
            break;
        }
        read.push_back(std::move(item));
    }
    items.reserve(items.size() + read.size());
    std::move(read.begin(), read.end(), std::back_inserter(items));
    return good;
}

int OrgFileReader::nextLetterInOrg()
{
    // The usual line: spaces, then the letter, all at hand.
    if (next_ != end_ && *next_ == ' ') {
        const char* letter = skipSpaces(next_ + 1, end_);
        if (letter != end_) {
            next_ = letter + 1;
            return static_cast<unsigned char>(*letter);
        }
    }
    // The first character of a line inside an organization is its
    // indentation, unless the line is empty: that closes the organization.
    const int first = get();
    if (first == '\n')
        return '\n';
    return first == kEnd ? kEnd : nextNonSpace();
}

void OrgFileReader::closeOrg()
{
    // The organization's children move from pending into its list, which
    // gets exactly the room they need.
    const OpenOrg top = open_.back();
    open_.pop_back();
    top.org->appendMadeChildren(std::span(pending_).subspan(top.firstChild));
    pending_.resize(top.firstChild);
}

std::streambuf* OrgFileReader::readableBuffer(std::istream& in)
{
    if (in.good() && in.rdbuf() != nullptr)
        return in.rdbuf();
    in.setstate(std::ios::failbit);
    return nullptr;
}

bool OrgFileReader::readChildren(CreatedOrg& org)
{
    // The organizations still open, innermost last, each with where its
    // children begin in pending_: a child waits there until its organization
    // closes. Each open organization below org is the last child of the one
    // around it.
    pending_.clear();
    open_.clear();
    pending_.reserve(64);
    open_.reserve(16);
    open_.push_back({&org, 0});
    while (!open_.empty()) {
        const int letter = nextLetterInOrg();
        if (letter == kEnd)
            break; // the end of the file closes every open organization
        if (letter == '\n') {
            closeOrg();
            continue;
        }
        if (letter == 'E') {
            skipLine();
            closeOrg();
            continue;
        }
        CreatedOrg* parent = open_.back().org;
        std::unique_ptr<CreatedUnit> child = CreatedUnit::create(levelOfLetter(static_cast<char>(letter)), parent);
        if (!readItemLine(*child)) {
            // The broken child goes, and so does every open organization
            // around it below org: each failed in turn. Org keeps the
            // children it had completed.
            if (open_.size() > 1)
                pending_.resize(open_[1].firstChild - 1);
            open_.resize(1);
            closeOrg();
            return false;
        }
        CreatedOrg* childOrg = orgOf(*child);
        pending_.push_back(std::move(child));
        if (childOrg != nullptr)
            open_.push_back({childOrg, pending_.size()});
    }
    while (!open_.empty())
        closeOrg();
    return true;
}

} // namespace kestrel
