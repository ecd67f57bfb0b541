// Reading the white-space separated fields of one line of a data file.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace kestrel {

// True for the characters that separate fields: space, tab, line feed,
// vertical tab, form feed and carriage return (codes 9 to 13).
inline bool isBlankChar(char c)
{
    // One comparison for the characters after the space, which are most of
    // those read, and a bit of a mask for the others.
    constexpr std::uint64_t kBlanks = (std::uint64_t{1} << ' ') | (std::uint64_t{0x1F} << '\t');
    const auto code = static_cast<unsigned char>(c);
    return code <= ' ' && ((kBlanks >> code) & 1u) != 0;
}
inline bool isDigitChar(char c)
{
    return static_cast<unsigned char>(c - '0') <= 9;
}

// True when the text is empty or made only of blank characters.
inline bool isBlankText(std::string_view text)
{
    for (const char c : text) {
        if (!isBlankChar(c))
            return false;
    }
    return true;
}

// A cursor over one line. Integers are read as the C library reads them with
// an automatic base: blanks skipped, an optional sign, "0x" starts a
// hexadecimal number, any other leading "0" an octal one; the number ends at
// the first character that is not a digit of its base. Out-of-range values are
// held at the nearest representable one.
class FieldScanner {
public:
    explicit FieldScanner(std::string_view text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    // The next character, or -1 at the end of the line.
    int peek() const { return atEnd() ? -1 : static_cast<unsigned char>(text_[pos_]); }
    char get() { return text_[pos_++]; }
    void skip(std::size_t count = 1) { pos_ = std::min(text_.size(), pos_ + count); }
    void skipBlanks()
    {
        const char* const data = text_.data();
        const std::size_t size = text_.size();
        std::size_t p = pos_;
        while (p < size && isBlankChar(data[p]))
            ++p;
        pos_ = p;
    }
    // Skips blanks and takes the next character; false at the end of the line.
    bool nextNonBlank(char& c)
    {
        skipBlanks();
        if (atEnd())
            return false;
        c = text_[pos_++];
        return true;
    }

    // Removes every "0" that directly follows the previous character read.
    void dropZeros()
    {
        while (pos_ < text_.size() && text_[pos_] == '0')
            ++pos_;
    }
    // Skips blanks and removes one "0" if it is the next character.
    void dropOneZero()
    {
        skipBlanks();
        if (pos_ < text_.size() && text_[pos_] == '0')
            ++pos_;
    }

    // A month field, written with at most one leading zero ("06" or "6").
    bool readMonth(std::int32_t& month)
    {
        dropOneZero();
        return readInt(month);
    }

    // False, with nothing consumed, when no digit follows.
    bool readInt(std::int32_t& value)
    {
        std::uint64_t magnitude;
        if (!readPlainDecimal(magnitude))
            return readIntInFull(value);
        value = magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                    ? std::numeric_limits<std::int32_t>::max()
                    : static_cast<std::int32_t>(magnitude);
        return true;
    }
    bool readUnsigned(std::uint32_t& value)
    {
        std::uint64_t magnitude;
        if (!readPlainDecimal(magnitude))
            return readUnsignedInFull(value);
        value = magnitude > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                                      : static_cast<std::uint32_t>(magnitude);
        return true;
    }

    std::string_view rest() const { return text_.substr(std::min(pos_, text_.size())); }
    std::size_t position() const { return pos_; }

private:
    // The common case, read in line: blanks, then a decimal number without
    // sign or leading zero of at most 18 digits, or a lone 0. False, with
    // nothing consumed, for anything else, which the full reading handles.
    bool readPlainDecimal(std::uint64_t& magnitude)
    {
        // The text in locals, so that the loops below keep it in registers.
        const char* const data = text_.data();
        const std::size_t size = text_.size();
        std::size_t p = pos_;
        while (p < size && isBlankChar(data[p]))
            ++p;
        if (p >= size || !isDigitChar(data[p]))
            return false;
        if (data[p] == '0') {
            // A lone zero: octal, but 0 all the same. "0x", "07" and the like
            // take the full reading.
            if (p + 1 < size && (isDigitChar(data[p + 1]) || data[p + 1] == 'x' || data[p + 1] == 'X'))
                return false;
            magnitude = 0;
            pos_ = p + 1;
            return true;
        }
        constexpr std::size_t kMostDigits = 18;
        const std::size_t limit = std::min(size, p + kMostDigits);
        // The first digit is known to be one, and not 0.
        std::uint64_t value = static_cast<unsigned char>(data[p] - '0');
        std::size_t end = p + 1;
        for (; end < limit; ++end) {
            const auto digit = static_cast<unsigned char>(data[end] - '0');
            if (digit > 9)
                break;
            value = value * 10 + digit;
        }
        if (end == p + kMostDigits && end < size && isDigitChar(data[end]))
            return false; // a longer number, which the full reading saturates
        magnitude = value;
        pos_ = end;
        return true;
    }
    bool readIntInFull(std::int32_t& value);
    bool readUnsignedInFull(std::uint32_t& value);
    // Reads sign and magnitude; the magnitude saturates at UINT64_MAX.
    bool readNumber(bool& negative, std::uint64_t& magnitude);

    std::string_view text_;
    std::size_t pos_ = 0;
};

// A whole integer from text, as FieldScanner reads it (leading blanks allowed,
// anything after the number ignored). False when no digit follows.
bool parseAutoBaseInt(std::string_view text, std::int32_t& value, std::size_t* consumed = nullptr);

} // namespace kestrel
