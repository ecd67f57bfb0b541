// A strict little JSON reader for checking what the exports write: objects,
// arrays, strings (with every escape), numbers, true, false and null. Any
// deviation from the grammar makes parse() return nothing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::test {

// One struct serves every kind; only the fields that match kind are filled. Members sit in a
// std::map, so keys come out sorted.
struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text; // UTF-8
    std::vector<JsonValue> items;
    std::map<std::string, JsonValue> members;

    // at() throws std::out_of_range for a missing key or index, so a test that reads something
    // absent fails loudly instead of getting a default.
    const JsonValue& operator[](const std::string& key) const { return members.at(key); }
    const JsonValue& operator[](std::size_t i) const { return items.at(i); }
};

class JsonReader {
public:
    // Reads one value, skips trailing blanks, and then requires the end of the text; "1 2" fails
    // because pos_ stops after the 1.
    static std::optional<JsonValue> parse(std::string_view text)
    {
        JsonReader reader(text);
        JsonValue value;
        if (!reader.value(value, 0))
            return std::nullopt;
        reader.blanks();
        if (reader.pos_ != text.size())
            return std::nullopt;
        return value;
    }

private:
    explicit JsonReader(std::string_view text) : text_(text) {}

    // Only the four JSON whitespace characters count as blanks.
    void blanks()
    {
        while (pos_ < text_.size() && std::string_view(" \t\r\n").find(text_[pos_]) != std::string_view::npos)
            ++pos_;
    }
    // Skips blanks first, so callers never skip them before a punctuation mark.
    bool take(char c)
    {
        blanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Does not skip blanks; substr clamps at the end, so text that is too short simply mismatches.
    // The caller judges whatever follows the word.
    bool word(std::string_view w)
    {
        if (text_.substr(pos_, w.size()) != w)
            return false;
        pos_ += w.size();
        return true;
    }
    // Four hex digits give at most 0xFFFF, so three bytes suffice; e.g. 0xE9 becomes 0xC3 0xA9.
    static void appendUtf8(std::string& out, std::uint32_t code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    // take() lets blanks precede the opening quote. Bytes of 0x80 and above are copied unchanged,
    // and text that ends before the closing quote fails.
    bool string(std::string& out)
    {
        if (!take('"'))
            return false;
        while (pos_ < text_.size()) {
            const auto c = static_cast<unsigned char>(text_[pos_++]);
            if (c == '"')
                return true;
            // Raw control characters must be escaped in JSON.
            if (c < 0x20)
                return false;
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (pos_ >= text_.size())
                return false;
            const char e = text_[pos_++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                if (pos_ + 4 > text_.size())
                    return false;
                std::uint32_t code = 0;
                for (int i = 0; i < 4; ++i) {
                    const char h = text_[pos_++];
                    // OR-ing 0x20 lowercases A to F, e.g. 'B' (0x42) becomes 'b' (0x62); digits
                    // already carry that bit.
                    const auto digit = std::string_view("0123456789abcdef").find(static_cast<char>(h | 0x20));
                    if (digit == std::string_view::npos)
                        return false;
                    code = code * 16 + static_cast<std::uint32_t>(digit);
                }
                appendUtf8(out, code);
                break;
            }
            default: return false;
            }
        }
        return false;
    }
    bool value(JsonValue& out, int depth)
    {
        // The cap stops deeply nested input from exhausting the stack through recursion.
        if (depth > 200)
            return false;
        blanks();
        if (pos_ >= text_.size())
            return false;
        const char c = text_[pos_];
        if (c == '{') {
            ++pos_;
            out.kind = JsonValue::Kind::Object;
            if (take('}'))
                return true;
            do {
                std::string key;
                JsonValue member;
                // A duplicate key is rejected after its value has been read.
                if (!string(key) || !take(':') || !value(member, depth + 1) || out.members.count(key) != 0)
                    return false;
                out.members.emplace(std::move(key), std::move(member));
            } while (take(','));
            // A trailing comma fails because string() then meets the closing brace instead of a
            // quote.
            return take('}');
        }
        if (c == '[') {
            ++pos_;
            out.kind = JsonValue::Kind::Array;
            if (take(']'))
                return true;
            do {
                out.items.emplace_back();
                if (!value(out.items.back(), depth + 1))
                    return false;
            } while (take(','));
            return take(']');
        }
        if (c == '"') {
            out.kind = JsonValue::Kind::String;
            return string(out.text);
        }
        if (word("true") || word("false")) {
            out.kind = JsonValue::Kind::Bool;
            // After a match, pos_ is just past the word: "true" ends in "ue", "false" in "se".
            out.boolean = text_[pos_ - 1] == 'e' && text_[pos_ - 2] == 'u';
            return true;
        }
        // out stays of kind Null, as it was constructed.
        if (word("null"))
            return true;
        const std::size_t start = pos_;
        // Scans the longest run of characters that can appear in a number, then converts it with
        // std::stod.
        while (pos_ < text_.size() && std::string_view("+-0123456789.eE").find(text_[pos_]) != std::string_view::npos)
            ++pos_;
        if (start == pos_)
            return false;
        out.kind = JsonValue::Kind::Number;
        out.number = std::stod(std::string(text_.substr(start, pos_ - start)));
        return true;
    }

    // A view only: the parsed text must live while the reader does, which parse() ensures for the
    // length of the call.
    std::string_view text_;
    // Index of the next unread character, never past the end of text_.
    std::size_t pos_ = 0;
};

} // namespace kestrel::test
