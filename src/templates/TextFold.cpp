#include "templates/TextFold.h"

#include <array>

namespace kestrel {

namespace {

// The folded form of every byte; most are one character long.
struct FoldTable {
    std::array<std::string_view, 256> forms{};
    std::array<char, 256> bytes{}; // backing store of the one-byte forms

    FoldTable()
    {
        for (int b = 0; b < 256; ++b) {
            char c = static_cast<char>(b);
            if (b >= 'A' && b <= 'Z')
                c = static_cast<char>(b - 'A' + 'a');
            bytes[static_cast<std::size_t>(b)] = c;
        }
        // À..Ý and à..ÿ: their plain letters, in code order.
        static constexpr std::string_view kUpper = "aaaaaa?ceeeeiiiidnooooo?ouuuuy??";
        static constexpr std::string_view kLower = "aaaaaa?ceeeeiiiidnooooo?ouuuuy?y";
        for (std::size_t i = 0; i < 32; ++i) {
            if (kUpper[i] != '?')
                bytes[0xC0 + i] = kUpper[i];
            if (kLower[i] != '?')
                bytes[0xE0 + i] = kLower[i];
        }
        for (std::size_t b = 0; b < 256; ++b)
            forms[b] = std::string_view(&bytes[b], 1);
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
    if (foldedNeedle.empty())
        return true;
    scratch.clear();
    foldText(latin1, scratch);
    return scratch.find(foldedNeedle) != std::string::npos;
}

std::string latin1FromUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            continue;
        }
        // Two-byte sequences of U+0080..U+00FF start with C2 or C3.
        if ((lead != 0xC2 && lead != 0xC3) || i + 1 >= text.size())
            return std::string(text);
        const auto trail = static_cast<unsigned char>(text[i + 1]);
        if ((trail & 0xC0) != 0x80)
            return std::string(text);
        out += static_cast<char>(((lead & 0x03) << 6) | (trail & 0x3F));
        ++i;
    }
    return out;
}

} // namespace kestrel
