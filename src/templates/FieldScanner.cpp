/*
 * Reads integers with their base chosen as the C library's base 0 chooses it: blanks, an optional
 * sign, then "0x" for hexadecimal, a leading 0 for octal, and decimal otherwise. readNumber gives
 * a sign and a magnitude held at the 64-bit maximum, and moves the position only when at least one
 * digit was read. readIntInFull clamps the result to int32, while readUnsignedInFull clamps it to
 * uint32 and applies a minus sign modulo 2^32. parseAutoBaseInt reads one int from a whole text
 * with a fresh scanner.
 */
#include "templates/FieldScanner.h"

#include <algorithm>
#include <limits>

namespace kestrel {

namespace {

int digitValue(char c, int base)
{
    int v;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    else
        return -1;
    // A digit too large for the base is refused too: '8' in base 8 gives -1.
    return v < base ? v : -1;
}

} // namespace

bool FieldScanner::readNumber(bool& negative, std::uint64_t& magnitude)
{
    std::size_t p = pos_;
    while (p < text_.size() && isBlankChar(text_[p]))
        ++p;
    negative = false;
    if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) {
        negative = text_[p] == '-';
        ++p;
    }
    int base = 10;
    if (p < text_.size() && text_[p] == '0') {
        // "0x" counts as hexadecimal only when a hex digit follows. Otherwise "0xg" reads as the
        // octal 0 and stops before the 'x'.
        if (p + 2 < text_.size() && (text_[p + 1] == 'x' || text_[p + 1] == 'X') && digitValue(text_[p + 2], 16) >= 0) {
            base = 16;
            p += 2;
        } else {
            base = 8;
        }
    }
    const std::size_t firstDigit = p;
    std::uint64_t value = 0;
    bool saturated = false;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    // After saturation, digits are still consumed, so the position ends past the whole number.
    for (int d; p < text_.size() && (d = digitValue(text_[p], base)) >= 0; ++p) {
        if (!saturated) {
            // value * base + d fits exactly when value <= (max - d) / base, so the check itself
            // cannot overflow.
            if (value > (kMax - static_cast<std::uint64_t>(d)) / static_cast<std::uint64_t>(base))
                saturated = true;
            else
                value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
        }
    }
    // Nothing after the blanks and sign is a digit, as in "-" or "  ": false, with the position
    // unchanged.
    if (p == firstDigit)
        return false;
    magnitude = saturated ? kMax : value;
    pos_ = p;
    return true;
}

bool FieldScanner::readIntInFull(std::int32_t& value)
{
    bool negative;
    std::uint64_t magnitude;
    if (!readNumber(negative, magnitude))
        return false;
    // Out-of-range values are held at the nearest representable one.
    constexpr std::uint64_t kMaxPositive = std::numeric_limits<std::int32_t>::max();
    // "-2147483648" has magnitude kMaxPositive + 1 and fits exactly; "-3000000000" becomes the
    // minimum, and "0x80000000" becomes the maximum.
    if (negative)
        value = magnitude > kMaxPositive + 1 ? std::numeric_limits<std::int32_t>::min()
                                             : static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
    else
        value = magnitude > kMaxPositive ? std::numeric_limits<std::int32_t>::max()
                                         : static_cast<std::int32_t>(magnitude);
    return true;
}

bool FieldScanner::readUnsignedInFull(std::uint32_t& value)
{
    bool negative;
    std::uint64_t magnitude;
    if (!readNumber(negative, magnitude))
        return false;
    constexpr std::uint64_t kMax32 = std::numeric_limits<std::uint32_t>::max();
    const std::uint32_t clamped = magnitude > kMax32 ? std::numeric_limits<std::uint32_t>::max()
                                                     : static_cast<std::uint32_t>(magnitude);
    // As the C library does, a minus sign negates in unsigned arithmetic.
    value = negative ? static_cast<std::uint32_t>(0u - clamped) : clamped;
    return true;
}

bool parseAutoBaseInt(std::string_view text, std::int32_t& value, std::size_t* consumed)
{
    FieldScanner scanner(text);
    const bool ok = scanner.readInt(value);
    if (consumed)
        *consumed = ok ? scanner.position() : 0;
    return ok;
}

} // namespace kestrel
