/*
 * Turns created units and organizations into the file's text lines, each ending in a carriage
 * return and line feed and handed to the stream buffer with sputn. A caller gets the buffer from
 * writableBuffer, writes through an OrgFileWriter, and passes the combined result to finishWrite,
 * which sets the stream's state. writeOrg walks an organization's subtree with an explicit stack
 * instead of recursion. It writes each organization's line on entry and an End line, indented like
 * its children, after its last child. Indentation grows by four per level and stops at kMaxIndent.
 */
#include "model/OrgFileWriter.h"

#include "model/CreatedOrg.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <ostream>
#include <vector>

namespace kestrel {

namespace {

// Always put with a size of 2, so the array's terminating NUL is never written.
constexpr char kLineEnd[] = "\r\n";
// Any 64-bit integer takes at most 20 characters in decimal, sign included, so it fits in the 23
// characters given to to_chars, with the space after it.
constexpr std::size_t kNumberRoom = 24;

// Writes the number and a space after it; there is always room for both.
template <class Number>
char* appendNumber(char* out, Number number)
{
    // to_chars is held to one character less than kNumberRoom, which keeps the trailing space
    // inside the number's room.
    char* end = std::to_chars(out, out + kNumberRoom - 1, number).ptr;
    *end = ' ';
    return end + 1;
}

int clampIndent(int indent)
{
    return std::clamp(indent, 0, OrgFileWriter::kMaxIndent);
}

} // namespace

// The tied stream is flushed only while this stream is good. A failed stream or a null buffer
// gives null and leaves the stream bad.
std::streambuf* OrgFileWriter::writableBuffer(std::ostream& out)
{
    if (out.good() && out.tie() != nullptr)
        out.tie()->flush();
    if (out.good() && out.rdbuf() != nullptr)
        return out.rdbuf();
    out.setstate(std::ios::badbit);
    return nullptr;
}

std::ostream& OrgFileWriter::finishWrite(std::ostream& out, bool written)
{
    if (!written)
        out.setstate(std::ios::badbit);
    else if ((out.flags() & std::ios::unitbuf) != 0)
        out.flush();
    return out;
}

bool OrgFileWriter::put(const char* text, std::size_t size)
{
    // A short count from sputn counts as a failure, just like a refusal.
    return buffer_.sputn(text, static_cast<std::streamsize>(size)) == static_cast<std::streamsize>(size);
}

bool OrgFileWriter::writeLine(std::string_view text)
{
    return put(text.data(), text.size()) && put(kLineEnd, 2);
}

bool OrgFileWriter::writeNumberLine(long long number)
{
    char text[kNumberRoom];
    char* end = std::to_chars(text, text + sizeof text, number).ptr;
    return writeLine({text, static_cast<std::size_t>(end - text)});
}

bool OrgFileWriter::writeItemLine(const CreatedUnit& item, int indent)
{
    // The whole line is put together first and handed over at once.
    constexpr std::size_t kRoom = OrgFileWriter::kMaxIndent + 1 + 3 * kNumberRoom + CreatedUnit::kMaxNameLength + 2;
    char line[kRoom];
    const auto spaces = static_cast<std::size_t>(clampIndent(indent));
    std::memset(line, ' ', spaces);
    char* out = line + spaces;
    *out++ = levelLetter(item.level);
    out = appendNumber(out, item.referenceNumber);
    out = appendNumber(out, item.serialNumber);
    out = appendNumber(out, item.morale);
    const auto head = static_cast<std::size_t>(out - line);
    // A name longer than the buffer's share is written in a second put rather than copied; the
    // line's text is the same either way.
    if (item.name.size() <= CreatedUnit::kMaxNameLength) {
        std::memcpy(out, item.name.data(), item.name.size());
        out += item.name.size();
        *out++ = '\r';
        *out++ = '\n';
        return put(line, static_cast<std::size_t>(out - line));
    }
    // head covers the indent, letter and numbers with their trailing space. For indent 4, level
    // letter C, numbers 1 2 3 and name A, the line is "    C1 2 3 A\r\n".
    return put(line, head) && writeLine(item.name);
}

bool OrgFileWriter::writeUnit(const CreatedUnit& item, int indent)
{
    if (!writeItemLine(item, indent))
        return false;
    // Every level from 1 to kLevelCount - 1 counts as an organization level. Level 0 and any
    // out-of-range level get no End line.
    const bool organizationLevel = item.level >= 1 && item.level < kLevelCount;
    return !organizationLevel || writeEndLine(childIndent(clampIndent(indent)));
}

bool OrgFileWriter::writeEndLine(int indent)
{
    char line[kMaxIndent + 5];
    const auto spaces = static_cast<std::size_t>(clampIndent(indent));
    std::memset(line, ' ', spaces);
    // A line of the file, not a C string: no terminating NUL.
    std::copy_n("End\r\n", 5, line + spaces);
    return put(line, spaces + 5);
}

bool OrgFileWriter::writeOrg(const CreatedOrg& org, int indent)
{
    struct Frame {
        const CreatedOrg* org;
        std::size_t next;
        int childIndent;
    };
    // Clamped once here so that the child indent pushed below starts from the same depth as the
    // organization's own line.
    indent = clampIndent(indent);
    if (!writeItemLine(org, indent))
        return false;
    // Open organizations wait on a stack; each closes after its last child,
    // with its closing line indented like its children.
    std::vector<Frame> stack{{&org, 0, childIndent(indent)}};
    while (!stack.empty()) {
        // top refers into the vector. The fields it needs are copied before pop_back or push_back,
        // either of which can leave the reference dangling.
        Frame& top = stack.back();
        if (top.next == top.org->children().size()) {
            const int closingIndent = top.childIndent;
            stack.pop_back();
            if (!writeEndLine(closingIndent))
                return false;
            continue;
        }
        const CreatedUnit& child = *top.org->children()[top.next++];
        const int indentOfChild = top.childIndent;
        // Only the child organization's own line is written here. Its children and its End line
        // come later from the frame pushed for it, so depth never grows the call stack.
        if (const CreatedOrg* childOrg = orgOf(child)) {
            if (!writeItemLine(child, indentOfChild))
                return false;
            // childIndent steps 0, 4, 8 and so on; from 253 up it gives kMaxIndent, so 252 becomes
            // 256 and 256 stays at 256.
            stack.push_back({childOrg, 0, childIndent(indentOfChild)});
        } else if (!writeUnit(child, indentOfChild)) {
            return false;
        }
    }
    return true;
}

} // namespace kestrel
