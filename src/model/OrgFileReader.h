// The character-level rules of reading an organization file.
#pragma once

#include <cstdint>
#include <streambuf>
#include <string>

namespace kestrel {

class CreatedOrg;
class CreatedUnit;

// Reads straight from the stream's buffer, as a text-mode stream would hand
// out the characters: a carriage return directly before a line feed belongs
// to the line end. Numbers follow the classic stream extraction rules with no
// number base set: white space first, an optional sign, "0x" for hexadecimal,
// a leading "0" for octal, and failure when the value does not fit.
class OrgFileReader {
public:
    static constexpr int kEnd = std::char_traits<char>::eof();

    explicit OrgFileReader(std::streambuf& buffer) : buffer_(buffer) {}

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

private:
    void skipSpace();
    // The sign and the magnitude of a number; false when it has no digit.
    bool readMagnitude(bool& negative, std::uint64_t& magnitude, bool& overflow);
    bool readReferenceNumber(std::uint32_t& value);
    void readName(std::string& name);

    std::streambuf& buffer_;
};

} // namespace kestrel
