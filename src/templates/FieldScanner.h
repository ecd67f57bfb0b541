// Reading the white-space separated fields of one line of a data file.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kestrel {

// True for the characters that separate fields: space, tab, vertical tab,
// form feed, carriage return and line feed.
inline bool isBlankChar(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}
inline bool isDigitChar(char c) { return c >= '0' && c <= '9'; }

// True when the text is empty or made only of blank characters.
bool isBlankText(std::string_view text);

// A cursor over one line. Integers are read as the C library reads them with
// an automatic base: blanks skipped, an optional sign, "0x" starts a
// hexadecimal number, any other leading "0" an octal one; the number ends at
// the first character that is not a digit of its base.
class FieldScanner {
public:
    explicit FieldScanner(std::string_view text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    // The next character, or -1 at the end of the line.
    int peek() const { return atEnd() ? -1 : static_cast<unsigned char>(text_[pos_]); }
    char get() { return text_[pos_++]; }
    void skip(std::size_t count = 1) { pos_ = std::min(text_.size(), pos_ + count); }
    void skipBlanks();
    // Skips blanks and takes the next character; false at the end of the line.
    bool nextNonBlank(char& c);

    // Removes every "0" that directly follows the previous character read.
    void dropZeros();
    // Skips blanks and removes one "0" if it is the next character.
    void dropOneZero();

    // False, with nothing consumed, when no digit follows.
    bool readInt(std::int32_t& value);
    bool readUnsigned(std::uint32_t& value);

    std::string_view rest() const { return text_.substr(std::min(pos_, text_.size())); }
    std::size_t position() const { return pos_; }

private:
    // Reads sign and magnitude; the magnitude saturates at UINT64_MAX.
    bool readNumber(bool& negative, std::uint64_t& magnitude);

    std::string_view text_;
    std::size_t pos_ = 0;
};

// A whole integer from text, as FieldScanner reads it (leading blanks allowed,
// anything after the number ignored). False when no digit follows.
bool parseAutoBaseInt(std::string_view text, std::int32_t& value, std::size_t* consumed = nullptr);

} // namespace kestrel
