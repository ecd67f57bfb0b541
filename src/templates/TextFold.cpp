/*
 * Folds Latin-1 text for case- and accent-insensitive matching through a per-byte table built
 * once, and turns text the user types from UTF-8 into that Latin-1. foldText appends each byte's
 * form, containsFolded folds into caller-owned scratch before searching, and latin1FromUserText
 * validates input sequence by sequence through utf8Sequence.
 */
#include "templates/TextFold.h"

#include <cstdio>

#include <array>

namespace kestrel {

namespace {

// The folded form of every byte; most are one character long.
struct FoldTable {
    // Indexed by the unsigned byte; each entry views one byte of `bytes`, except the few replaced
    // by two-letter literals.
    std::array<std::string_view, 256> forms{};
    std::array<char, 256> bytes{}; // backing store of the one-byte forms

    FoldTable()
    {
        for (int b = 0; b < 256; ++b) {
            char c = static_cast<char>(b);
            // Only ASCII letters are lowered here, so 'Q' (0x51) becomes 0x51 - 0x41 + 0x61 = 0x71
            // ('q').
            if (b >= 'A' && b <= 'Z')
                c = static_cast<char>(b - 'A' + 'a');
            bytes[static_cast<std::size_t>(b)] = c;
        }
        // À..Ý and à..ÿ: their plain letters, in code order.
        static constexpr std::string_view kUpper = "aaaaaa?ceeeeiiiidnooooo?ouuuuy??";
        static constexpr std::string_view kLower = "aaaaaa?ceeeeiiiidnooooo?ouuuuy?y";
        for (std::size_t i = 0; i < 32; ++i) {
            // A '?' leaves that byte folding to itself.
            if (kUpper[i] != '?')
                bytes[0xC0 + i] = kUpper[i];
            if (kLower[i] != '?')
                bytes[0xE0 + i] = kLower[i];
        }
        // The views are made only once every byte is final, and they point into this object, so
        // the table is handed out only by reference to its one static.
        for (std::size_t b = 0; b < 256; ++b)
            forms[b] = std::string_view(&bytes[b], 1);
        // These entries override their one-byte views after the loop.
        forms[0xC6] = forms[0xE6] = "ae";
        forms[0xDE] = forms[0xFE] = "th";
        forms[0xDF] = "ss";
    }
};

const FoldTable& foldTable()
{
    static const FoldTable table;
    return table;
}

} // namespace

void foldText(std::string_view latin1, std::string& out)
{
    const FoldTable& table = foldTable();
    for (char c : latin1)
        out += table.forms[static_cast<unsigned char>(c)];
}

std::string foldText(std::string_view latin1)
{
    std::string out;
    out.reserve(latin1.size());
    foldText(latin1, out);
    return out;
}

bool containsFolded(std::string_view latin1, std::string_view foldedNeedle, std::string& scratch)
{
    // An empty needle matches every text, without folding.
    if (foldedNeedle.empty())
        return true;
    // Cleared because foldText appends.
    scratch.clear();
    foldText(latin1, scratch);
    return scratch.find(foldedNeedle) != std::string::npos;
}

namespace {

// The length of the UTF-8 sequence at `at` and its code point; 0 when the
// bytes there are no valid sequence (overlong forms, surrogates and code
// points beyond U+10FFFF included).
std::size_t utf8Sequence(std::string_view text, std::size_t at, char32_t& codePoint)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t lowest = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1Fu;
        lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0Fu;
        lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07u;
        lowest = 0x10000;
    } else {
        return 0;
    }
    // A sequence running past the end is rejected before any trailing byte is read.
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto trail = static_cast<unsigned char>(text[at + i]);
        if ((trail & 0xC0) != 0x80)
            return 0;
        // For C3 A9 this gives (0x03 << 6) | 0x29 = 0xE9; C0 80 gives 0, below 0x80, and is
        // rejected as overlong.
        codePoint = (codePoint << 6) | (trail & 0x3Fu);
    }
    if (codePoint < lowest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

UserText latin1FromUserText(std::string_view text)
{
    UserText result;
    result.latin1.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t codePoint = 0;
        const std::size_t length = utf8Sequence(text, i, codePoint);
        // Any invalid sequence makes the whole input Latin-1 as it stands, even if an unwritable
        // character was already named.
        if (length == 0)
            return UserText{std::string(text), {}};
        // Only the first character beyond U+00FF is named; the scan goes on, so invalid bytes
        // later still decide the result.
        if (codePoint > 0xFF && result.unwritable.empty()) {
            char number[16];
            std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(codePoint));
            result.unwritable = "'" + std::string(text.substr(i, length)) + "' (" + number + ")";
        }
        result.latin1 += static_cast<char>(codePoint & 0xFF);
        i += length;
    }
    if (!result.unwritable.empty())
        result.latin1.clear();
    return result;
}

} // namespace kestrel
