/*
 * Reads numbers straight from the characters already at hand, by the same rules as the
 * character-by-character templates in the header: an optional sign, a leading 0 for octal, and 0x
 * for hexadecimal. Whenever the characters end before the number is known to be complete, the scan
 * answers RanOut and the caller reads again the general way. The magnitude is then narrowed to 32
 * bits by toInt or toUnsigned.
 */
#include "model/OrgFileNumbers.h"

namespace kestrel::orgfile {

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
        // After a zero an x or another digit may still follow, so reaching the end here is RanOut,
        // not a read of 0.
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
        // Twelve decimal digits stay below 10^12, which is under kMagnitudeLimit (2^40, about
        // 1.0995 × 10^12), so this loop needs no overflow test; a thirteenth digit is left to the
        // loop below.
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
            // value is at most 2^40 before each step, so value times 16 plus 15 cannot wrap 64
            // bits; past the limit, digits are still consumed but value stays frozen.
            tooLarge = value > kMagnitudeLimit;
        }
    }
    next = p;
    magnitude = value;
    overflow = tooLarge;
    // A lone 0 reads as 0, and "09" reads 0 with next at the 9; "0x" with no hex digit, or a sign
    // with no digit, fails.
    return anyDigit || foundZero ? Scan::Read : Scan::Failed;
}

bool toInt(bool negative, std::uint64_t magnitude, bool overflow, std::int32_t& value)
{
    // The limit is one more for a negative number, so -2147483648 fits; the sign is applied in 64
    // bits, so the negation cannot overflow.
    const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                                + (negative ? 1 : 0);
    if (overflow || magnitude > limit)
        return false;
    const std::int64_t signedValue = negative ? -static_cast<std::int64_t>(magnitude)
                                              : static_cast<std::int64_t>(magnitude);
    value = static_cast<std::int32_t>(signedValue);
    return true;
}

bool toUnsigned(bool negative, std::uint64_t magnitude, bool overflow, std::uint32_t& value)
{
    if (overflow || magnitude > std::numeric_limits<std::uint32_t>::max())
        return false;
    const auto low = static_cast<std::uint32_t>(magnitude);
    // For example, -1 gives 4294967295.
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
    // Zeros are dropped before scanMagnitude sees them, so 007 reads as decimal 7 and 08 as 8. A
    // run of zeros that reaches the end is RanOut, since more digits could follow.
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

} // namespace kestrel::orgfile
