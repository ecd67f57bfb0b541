// A small XML reader for the tests of the XML exports: elements with their
// text and children; no DTDs. Fails on text that is not well-formed in the
// ways our writers could get wrong (unbalanced or unclosed tags, bare "<" or
// "&").
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::test {

// A tree node that owns its children through unique_ptr, so destroying the root frees the whole
// tree. Attributes are not kept: element() keeps only the part of the tag before the first blank.
struct XmlElement {
    std::string name;
    std::string text; // character data directly inside, entities resolved
    std::vector<std::unique_ptr<XmlElement>> children;

    // The first child of the name; an empty element when there is none.
    const XmlElement& operator[](std::string_view child) const
    {
        // A shared empty element, so a chain like doc["a"]["b"] never dereferences null. A missing
        // child at any depth gives an empty name and empty text.
        static const XmlElement kNone;
        for (const auto& c : children) {
            if (c->name == child)
                return *c;
        }
        return kNone;
    }
    // Every child with the name, in document order. The pointers stay owned by this element and
    // are valid only while it lives.
    std::vector<const XmlElement*> all(std::string_view child) const
    {
        std::vector<const XmlElement*> found;
        for (const auto& c : children) {
            if (c->name == child)
                found.push_back(c.get());
        }
        return found;
    }
};

class XmlReader {
public:
    // Returns null on any failure. The reader lives only for this call.
    static std::unique_ptr<XmlElement> parse(std::string_view text)
    {
        XmlReader reader(text);
        return reader.document();
    }

private:
    explicit XmlReader(std::string_view text) : text_(text) {}

    std::unique_ptr<XmlElement> document()
    {
        // The declaration is skipped only at the very start, and its contents are not checked.
        // Without "?>" the whole parse fails.
        if (text_.substr(0, 5) == "<?xml") {
            const std::size_t end = text_.find("?>");
            if (end == std::string_view::npos)
                return nullptr;
            at_ = end + 2;
        }
        skipBlanks();
        auto root = element();
        skipBlanks();
        // Anything left after the root fails the parse. For example, "<a/><b/>" gives null because
        // at_ stops right after "<a/>".
        return root && at_ == text_.size() ? std::move(root) : nullptr;
    }

    void skipBlanks()
    {
        while (at_ < text_.size()
               && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t'))
            ++at_;
    }

    std::unique_ptr<XmlElement> element()
    {
        if (at_ >= text_.size() || text_[at_] != '<')
            return nullptr;
        const std::size_t close = text_.find('>', at_);
        if (close == std::string_view::npos)
            return nullptr;
        std::string_view tag = text_.substr(at_ + 1, close - at_ - 1);
        at_ = close + 1;
        const bool empty = !tag.empty() && tag.back() == '/';
        if (empty)
            tag.remove_suffix(1);
        auto result = std::make_unique<XmlElement>();
        // The name runs up to the first space, newline or tab, and the rest is dropped. For
        // example, "<unit id=\"3\">" gives the name "unit".
        result->name = std::string(tag.substr(0, tag.find_first_of(" \n\t")));
        // A '<' inside the tag means an earlier '<' was never closed. For example, "<a <b>" gives
        // the tag "a <b" and fails.
        if (result->name.empty() || tag.find('<') != std::string_view::npos)
            return nullptr;
        if (empty)
            return result;
        while (at_ < text_.size()) {
            // Any closing tag here must be exactly "</name>". For name "a", "</a>" passes, while
            // "</b>" or "</a >" fails.
            if (text_.substr(at_, 2) == "</") {
                const std::string end = "</" + result->name + ">";
                if (text_.substr(at_, end.size()) != end)
                    return nullptr;
                at_ += end.size();
                return result;
            }
            // Recurses once per nesting level. The failure of any child fails the whole parse.
            if (text_[at_] == '<') {
                auto child = element();
                if (!child)
                    return nullptr;
                result->children.push_back(std::move(child));
                continue;
            }
            // Everything else is text, including blanks between child tags. Text from before and
            // after children is joined into one string.
            if (!character(result->text))
                return nullptr;
        }
        // Input ran out before the closing tag, so the element is unclosed.
        return nullptr;
    }

    bool character(std::string& out)
    {
        if (text_[at_] != '&') {
            out += text_[at_++];
            return true;
        }
        // Only these five entities are read. A numeric reference or a bare '&' returns false,
        // which fails the parse.
        static constexpr std::pair<std::string_view, char> kEntities[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        for (const auto& [entity, c] : kEntities) {
            if (text_.substr(at_, entity.size()) == entity) {
                out += c;
                at_ += entity.size();
                return true;
            }
        }
        return false;
    }

    // A view of the caller's text, which must outlive parse(). The resulting tree holds its own
    // copied strings.
    std::string_view text_;
    std::size_t at_ = 0;
};

} // namespace kestrel::test
