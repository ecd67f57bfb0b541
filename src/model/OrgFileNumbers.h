// The number rules of organization files, shared by the reader's two ways
// of reading: straight from the characters at hand, and character by
// character through the stream buffer.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace kestrel::orgfile {

inline constexpr int kEnd = -1;

inline bool isSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline int digitValue(int c, int base)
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
inline constexpr std::uint64_t kMagnitudeLimit = std::uint64_t{1} << 40;

// Skips white space within the characters at hand.
inline const char* skipSpaces(const char* next, const char* end)
{
    // Indentation comes in long runs of spaces; take them eight at a time,
    // and from the last eight those before the first other character.
    constexpr std::uint64_t kEightSpaces = 0x2020202020202020u;
    while (end - next >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, next, 8);
        word ^= kEightSpaces;
        if (word != 0) {
            if constexpr (std::endian::native == std::endian::little)
                next += std::countr_zero(word) / 8;
            break;
        }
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
// On Read and Failed, next has moved past what was taken.
Scan scanMagnitude(const char*& next, const char* end, bool& negative, std::uint64_t& magnitude, bool& overflow);
Scan scanInt(const char*& next, const char* end, std::int32_t& value);
// A reference number right after its type letter, zeros there dropped.
Scan scanReferenceNumber(const char*& next, const char* end, std::uint32_t& value);

// A signed 32-bit number from its sign and magnitude; false when it does not fit.
bool toInt(bool negative, std::uint64_t magnitude, bool overflow, std::int32_t& value);
// An unsigned 32-bit number: as stream extraction does, a minus sign negates
// in unsigned arithmetic.
bool toUnsigned(bool negative, std::uint64_t magnitude, bool overflow, std::uint32_t& value);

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

} // namespace kestrel::orgfile
