// Writing organization file records.
#pragma once

#include <iosfwd>
#include <streambuf>
#include <string_view>

namespace kestrel {

class CreatedOrg;
class CreatedUnit;

// Writes records straight into the stream's buffer; every line ends in a
// carriage return and a line feed. False results mean the buffer refused
// characters.
class OrgFileWriter {
public:
    // Indentation is written for people only; past this depth it stops
    // growing, so that a deeply nested document does not write megabytes of
    // spaces per line.
    static constexpr int kMaxIndent = 256;

    // The buffer of a stream that is ready for writing, after what the
    // stream is tied to has been flushed, as a formatted output would do it;
    // null otherwise, with the stream then bad.
    static std::streambuf* writableBuffer(std::ostream& out);
    // Ends a write through the stream's buffer: the stream goes bad when the
    // write failed, and is flushed when it asks for it after every write.
    static std::ostream& finishWrite(std::ostream& out, bool written);

    explicit OrgFileWriter(std::streambuf& buffer) : buffer_(buffer) {}

    bool writeLine(std::string_view text);
    bool writeNumberLine(long long number);
    bool writeItemLine(const CreatedUnit& item, int indent);
    // The record of a platoon-level unit. A plain unit that carries an
    // organization's level (which only a mistaken construction gives) is
    // written as an empty organization, since the reader takes its letter as
    // one and would otherwise read the following records as its children.
    bool writeUnit(const CreatedUnit& item, int indent);
    // The organization's own line, its subtree and the closing lines.
    bool writeOrg(const CreatedOrg& org, int indent);

    static int childIndent(int indent) { return indent > kMaxIndent - 4 ? kMaxIndent : indent + 4; }

private:
    bool put(const char* text, std::size_t size);
    bool writeEndLine(int indent);

    std::streambuf& buffer_;
};

} // namespace kestrel
