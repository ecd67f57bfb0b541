// The character-level rules of reading an organization file.
#pragma once

#include "model/CreatedUnit.h"
#include <cstddef>
#include <cstdint>

#include <iosfwd>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

namespace kestrel {

class CreatedOrg;
class CreatedUnit;
class ItemName;

// Reads straight from the stream's buffer, as a text-mode stream would hand
// out the characters: a carriage return directly before a line feed belongs
// to the line end. Numbers follow the classic stream extraction rules with no
// number base set: white space first, an optional sign, "0x" for hexadecimal,
// a leading "0" for octal, and failure when the value does not fit.
//
// The reader works on the buffer's get area directly, a whole run of
// characters at a time, and hands back what it did not take when it goes (or
// before a read of its own through the buffer). No two readers may work on
// one buffer at the same time.
class OrgFileReader {
public:
    static constexpr int kEnd = std::char_traits<char>::eof();

    // The buffer of a stream that is ready for reading; null otherwise, with
    // the stream then failed as an extraction would leave it.
    static std::streambuf* readableBuffer(std::istream& in);

    explicit OrgFileReader(std::streambuf& buffer) : buffer_(buffer) {}
    OrgFileReader(const OrgFileReader&) = delete;
    OrgFileReader& operator=(const OrgFileReader&) = delete;
    ~OrgFileReader();

    // One character, a line end given as '\n'; kEnd at the end of the file.
    int get();
    // The next character that is not white space; kEnd when none is left.
    int nextNonSpace();
    // Skips the rest of the line, its line end included.
    void skipLine();

    bool readInt(std::int32_t& value);
    bool readUnsigned(std::uint32_t& value);

    // The rest of an item's line after its type letter: reference number,
    // serial number, morale, one separator character and the name.
    bool readItemLine(CreatedUnit& item);
    // The children of an organization whose own line has been read, up to its
    // closing line, an empty line or the end of the file.
    bool readChildren(CreatedOrg& org);
    // An item's whole record: its line, and an organization's children.
    bool readItem(CreatedUnit& item);
    // The top-level items up to the end of the file, appended to items; on a
    // broken record, false, with the items completed before it appended.
    bool readItems(ItemList& items);

    // The source interface of the number rules: the next character without
    // taking it, taking it, and skipping white space.
    int peek()
    {
        if (next_ == end_ && !refill())
            return kEnd;
        return static_cast<unsigned char>(*next_);
    }
    // Takes the character that peek() has just shown.
    void bump() { ++next_; }
    int take()
    {
        const int c = peek();
        if (c != kEnd)
            ++next_;
        return c;
    }

    void skipSpace();

private:
    // Hands back to the buffer what was not taken from its get area.
    void sync();
    // Makes characters available again; false at the end of the file.
    bool refill();

    // The item's line when it is of the usual form and wholly at hand; false,
    // with nothing taken or changed, otherwise.
    bool readPlainItemLine(CreatedUnit& item);
    // The type letter of the next line inside an organization; '\n' for an
    // empty line, kEnd at the end of the file.
    int nextLetterInOrg();
    // Closes the innermost open organization.
    void closeOrg();
    // Reference number, serial number and morale of an item's line.
    bool readNumbers(CreatedUnit& item);
    void readName(ItemName& name);
    // The name when its whole line is at hand and not too long; false, with
    // nothing taken, otherwise.
    bool readNameAtHand(ItemName& name);
    // The name as far as it may go, refilling the buffer as needed.
    void readNameInParts(ItemName& name);

    std::streambuf& buffer_;
    // The part of the buffer's get area not yet taken; start_ is where the
    // buffer's own position stands.
    const char* start_ = nullptr;
    const char* next_ = nullptr;
    const char* end_ = nullptr;
    // For buffers without a get area: the one character taken from them.
    char single_ = 0;

    // While an organization's children are read: the organizations still
    // open, and the children read but not yet handed to their organization.
    struct OpenOrg {
        CreatedOrg* org;
        std::size_t firstChild;
    };
    std::vector<OpenOrg> open_;
    std::vector<std::unique_ptr<CreatedUnit>> pending_;
};

} // namespace kestrel
