#include "templates/EntryLine.h"

#include "templates/FieldScanner.h"

namespace kestrel {

namespace {

// ---- field by field --------------------------------------------------------

bool readDateRange(FieldScanner& s, MonthYear& start, MonthYear& end)
{
    return s.readInt(start.year) && s.readMonth(start.month) && s.readInt(end.year) && s.readMonth(end.month);
}

// The text of one alternative: its optional probability, its type prefix and
// reference number. Returns the message of what is missing, or null.
const char* readAlternative(FieldScanner& s, WrittenAlternative& alternative)
{
    s.skipBlanks();
    if (s.peek() == '(') {
        s.skip(1);
        s.dropZeros();
        if (!s.readInt(alternative.probability))
            return "Invalid unit probability value";
        char close;
        if (!s.nextNonBlank(close) || close != ')')
            return "Missing right parenthesis in unit probability";
    }
    char prefix;
    if (!s.nextNonBlank(prefix) || isDigitChar(prefix))
        return "Missing unit type prefix";
    s.dropZeros();
    if (!s.readUnsigned(alternative.number))
        return "Missing unit reference number";
    alternative.level = levelOfLetter(prefix);
    return nullptr;
}

// ---- the plain pass ----------------------------------------------------------

// A cursor over the characters of a plain line; every read is false, with the
// cursor anywhere, where the line is not plain.
class PlainCursor {
public:
    explicit PlainCursor(std::string_view line) : p_(line.data()), end_(line.data() + line.size()) {}

    void skipBlanks()
    {
        // Mostly one space between fields: one comparison for it, and one
        // for the field that follows.
        if (p_ < end_ && *p_ == ' ')
            ++p_;
        while (p_ < end_ && isBlankChar(*p_))
            ++p_;
    }
    bool next(char c) const { return p_ < end_ && *p_ == c; }
    void skip() { ++p_; }
    void skipZeros()
    {
        while (p_ < end_ && *p_ == '0')
            ++p_;
    }
    // A number of one to nine decimal digits, the first of them not 0: read
    // so by FieldScanner too, and never out of range.
    bool number(std::uint32_t& value)
    {
        if (p_ == end_)
            return false;
        const auto first = static_cast<unsigned char>(*p_ - '1');
        if (first > 8)
            return false;
        std::uint32_t v = first + 1u;
        const char* q = p_ + 1;
        for (; q < end_; ++q) {
            const auto digit = static_cast<unsigned char>(*q - '0');
            if (digit > 9)
                break;
            v = v * 10 + digit; // wraps past nine digits, which are refused below
        }
        if (q - p_ > 9)
            return false; // ten digits or more
        value = v;
        p_ = q;
        return true;
    }
    bool number(int& value)
    {
        std::uint32_t v;
        if (!number(v))
            return false;
        value = static_cast<int>(v);
        return true;
    }
    // A year, or a month with at most one leading zero.
    bool year(int& value)
    {
        skipBlanks();
        return number(value);
    }
    bool month(int& value)
    {
        skipBlanks();
        if (next('0'))
            skip();
        return number(value);
    }
    // A type prefix that is a letter.
    bool letter(char& c)
    {
        if (p_ == end_ || ((static_cast<unsigned char>(*p_) | 0x20u) - unsigned{'a'}) > 25u)
            return false;
        c = *p_++;
        return true;
    }
    std::string_view rest() const { return {p_, static_cast<std::size_t>(end_ - p_)}; }

private:
    const char* p_;
    const char* end_;
};

bool readPlainAlternative(PlainCursor& c, WrittenAlternative& alternative)
{
    c.skipBlanks();
    if (c.next('(')) {
        c.skip();
        c.skipZeros();
        if (!c.number(alternative.probability))
            return false;
        c.skipBlanks();
        if (!c.next(')'))
            return false;
        c.skip();
        c.skipBlanks();
    }
    char prefix;
    if (!c.letter(prefix))
        return false;
    c.skipZeros();
    if (!c.number(alternative.number))
        return false;
    alternative.level = levelOfLetter(prefix);
    return true;
}

} // namespace

bool readPlainEntryLine(std::string_view line, EntryLineFields& fields, std::vector<WrittenAlternative>& alternatives)
{
    PlainCursor c(line);
    EntryLineFields read;
    if (!c.year(read.startDate.year) || !c.month(read.startDate.month) || !c.year(read.endDate.year)
        || !c.month(read.endDate.month))
        return false;
    c.skipBlanks();
    if (c.next('+')) {
        read.promotion = true;
        c.skip();
    }
    const std::size_t before = alternatives.size();
    for (;;) {
        WrittenAlternative alternative;
        if (!readPlainAlternative(c, alternative)) {
            alternatives.resize(before);
            return false;
        }
        alternatives.push_back(alternative);
        c.skipBlanks();
        if (!c.next('('))
            break;
    }
    read.label = c.rest();
    fields = read;
    return true;
}

const char* readEntryLineByFields(std::string_view line, EntryLineFields& fields,
                                  std::vector<WrittenAlternative>& alternatives)
{
    FieldScanner s(line);
    fields = EntryLineFields{};
    if (!readDateRange(s, fields.startDate, fields.endDate))
        return "Invalid unit date range";
    s.skipBlanks();
    if (s.peek() == '+') {
        fields.promotion = true;
        s.skip(1);
    }
    for (;;) {
        WrittenAlternative alternative;
        if (const char* malformed = readAlternative(s, alternative))
            return malformed;
        alternatives.push_back(alternative);
        s.skipBlanks();
        if (s.peek() != '(')
            break;
    }
    fields.label = s.rest();
    return nullptr;
}

const char* readEntryLine(std::string_view line, EntryLineFields& fields, std::vector<WrittenAlternative>& alternatives)
{
    if (readPlainEntryLine(line, fields, alternatives))
        return nullptr;
    return readEntryLineByFields(line, fields, alternatives);
}

} // namespace kestrel
