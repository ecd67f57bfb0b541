/*
 * Converts Latin-1 text to UTF-8 and escapes it for XML, JSON or CSV output. Each function appends
 * to the caller's buffer and passes every kept byte through appendLatin1Char. Output therefore
 * changes only where a format's escaping requires it.
 */
#include "chart/TextEncoding.h"

#include <array>

namespace kestrel::chart {

namespace {

// Latin-1 bytes equal the first 256 code points, so a byte of 0x80 or above becomes two bytes. For
// 0xE9: 0xC0|(0xE9>>6) is 0xC3, and 0x80|(0xE9&0x3F) is 0xA9.
void appendLatin1Char(std::string& out, unsigned char c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
        return;
    }
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
}

// The UTF-8 bytes that appendXml writes in place of each control character that XML 1.0 forbids.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};

} // namespace

void appendUtf8(std::string& out, std::string_view latin1)
{
    for (const char c : latin1)
        appendLatin1Char(out, static_cast<unsigned char>(c));
}

void appendXml(std::string& out, std::string_view latin1)
{
    for (const char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            // Tab, newline and carriage return are the only characters below 0x20 that XML 1.0
            // allows, so they pass through.
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                out += kReplacement;
            else
                appendLatin1Char(out, c);
        }
    }
}

void appendJsonString(std::string& out, std::string_view latin1)
{
    out.push_back('"');
    for (const char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out.push_back(kHex[c >> 4]);
                out.push_back(kHex[c & 0xF]);
            } else {
                appendLatin1Char(out, c);
            }
        }
    }
    out.push_back('"');
}

void appendCsvField(std::string& out, std::string_view latin1)
{
    // A field is quoted when it holds a separator, a quote or a line break,
    // or has a blank (space or tab) at either end that a reader would trim.
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    // An empty field is never quoted, while " a" is quoted because of its leading space.
    const bool quoted = latin1.find_first_of(",\"\r\n") != std::string_view::npos
                        || (!latin1.empty() && (blank(latin1.front()) || blank(latin1.back())));
    if (!quoted) {
        appendUtf8(out, latin1);
        return;
    }
    out.push_back('"');
    for (const char c : latin1) {
        // Quotes inside a quoted field are doubled: a"b becomes "a""b".
        if (c == '"')
            out.push_back('"');
        appendLatin1Char(out, static_cast<unsigned char>(c));
    }
    out.push_back('"');
}

} // namespace kestrel::chart
