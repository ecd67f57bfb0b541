#include "OrgFileReader.h"

#include "CreatedOrg.h"

#include <limits>
#include <memory>
#include <vector>

namespace kestrel {

namespace {

using Traits = std::char_traits<char>;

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

} // namespace

int OrgFileReader::get()
{
    const int c = buffer_.sbumpc();
    if (c == '\r' && buffer_.sgetc() == '\n')
        return buffer_.sbumpc();
    return c;
}

void OrgFileReader::skipSpace()
{
    int c = buffer_.sgetc();
    while (c != kEnd && isSpace(c))
        c = buffer_.snextc();
}

int OrgFileReader::nextNonSpace()
{
    skipSpace();
    return buffer_.sbumpc();
}

void OrgFileReader::skipLine()
{
    int c = buffer_.sbumpc();
    while (c != kEnd && c != '\n')
        c = buffer_.sbumpc();
}

bool OrgFileReader::readMagnitude(bool& negative, std::uint64_t& magnitude, bool& overflow)
{
    skipSpace();
    int c = buffer_.sgetc();
    negative = c == '-';
    if (c == '-' || c == '+')
        c = buffer_.snextc();

    int base = 10;
    bool foundZero = false;
    if (c == '0') {
        // One leading zero makes the number octal; "0x" makes it hexadecimal
        // and then needs a digit of its own.
        foundZero = true;
        base = 8;
        c = buffer_.snextc();
        if (c == 'x' || c == 'X') {
            foundZero = false;
            base = 16;
            c = buffer_.snextc();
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
        c = buffer_.snextc();
    }
    return anyDigit || foundZero;
}

bool OrgFileReader::readInt(std::int32_t& value)
{
    bool negative = false;
    bool overflow = false;
    std::uint64_t magnitude = 0;
    if (!readMagnitude(negative, magnitude, overflow) || overflow)
        return false;
    const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) + (negative ? 1 : 0);
    if (magnitude > limit)
        return false;
    const std::int64_t signedValue = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    value = static_cast<std::int32_t>(signedValue);
    return true;
}

bool OrgFileReader::readUnsigned(std::uint32_t& value)
{
    bool negative = false;
    bool overflow = false;
    std::uint64_t magnitude = 0;
    if (!readMagnitude(negative, magnitude, overflow) || overflow)
        return false;
    if (magnitude > std::numeric_limits<std::uint32_t>::max())
        return false;
    // As stream extraction does, a minus sign negates in unsigned arithmetic.
    const auto low = static_cast<std::uint32_t>(magnitude);
    value = negative ? 0u - low : low;
    return true;
}

bool OrgFileReader::readReferenceNumber(std::uint32_t& value)
{
    // Zeros right after the type letter are dropped, so that a number written
    // with leading zeros is read in decimal. When only zeros stand there, the
    // number is 0: that is how a reference number of 0 is written.
    bool skippedZero = false;
    while (buffer_.sgetc() == '0') {
        buffer_.sbumpc();
        skippedZero = true;
    }
    if (skippedZero && digitValue(buffer_.sgetc(), 10) < 0) {
        value = 0;
        return true;
    }
    return readUnsigned(value);
}

void OrgFileReader::readName(std::string& name)
{
    char text[CreatedUnit::kMaxNameLength];
    std::size_t length = 0;
    for (;;) {
        int c = buffer_.sgetc();
        if (c == kEnd)
            break;
        if (c == '\n') {
            buffer_.sbumpc();
            break;
        }
        if (c == '\r') {
            // Only a line feed tells whether the carriage return ends the line.
            buffer_.sbumpc();
            if (buffer_.sgetc() == '\n') {
                buffer_.sbumpc();
                break;
            }
            if (length == CreatedUnit::kMaxNameLength) {
                buffer_.sungetc();
                break;
            }
        } else {
            if (length == CreatedUnit::kMaxNameLength)
                break; // the rest of the line stays for the next read
            buffer_.sbumpc();
        }
        text[length++] = static_cast<char>(c);
    }
    name.assign(text, length);
}

bool OrgFileReader::readItemLine(CreatedUnit& item)
{
    if (!readReferenceNumber(item.referenceNumber) || !readInt(item.serialNumber) || !readInt(item.morale))
        return false;
    get(); // the separator before the name, normally a space
    readName(item.name);
    return true;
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
        CreatedOrg* childOrg = child->asOrg();
        parent->children.push_back(std::move(child));
        if (childOrg != nullptr)
            open.push_back(childOrg);
    }
    return true;
}

} // namespace kestrel
