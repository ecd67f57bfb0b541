#include "templates/TextFile.h"

#include "templates/FieldScanner.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <istream>
#include <system_error>

namespace kestrel {

TextFile::TextFile(std::string_view text)
{
    reserve(text.size());
    if (!text.empty())
        std::memcpy(buffer_.get(), text.data(), text.size());
    size_ = text.size();
    padText();
}

void TextFile::padText()
{
    if (buffer_)
        std::memset(buffer_.get() + size_, 0, kPadding);
}

void TextFile::reserve(std::size_t size)
{
    // Room for the padding after the text, too.
    size += kPadding;
    if (size <= capacity_)
        return;
    // Twice the room when a file outgrows the buffer (it grows while read,
    // or a larger file follows), but never more than a file may hold.
    const std::size_t capacity =
        std::max(size, std::min(capacity_ * 2, static_cast<std::size_t>(kMaxFileSize) + 1 + kPadding));
    auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ > 0)
        std::memcpy(buffer.get(), buffer_.get(), size_);
    buffer_ = std::move(buffer);
    capacity_ = capacity;
}

bool TextFile::open(const std::filesystem::path& path)
{
    size_ = 0;
    pos_ = 0;
    readError_ = false;
    searchedFrom_ = std::string_view::npos;

    // Only regular files are opened: opening a named pipe would wait for a
    // writer, and a device such as /dev/zero never ends.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;

    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;

    // Read straight into the text, in one piece when the size is known (up
    // to a limit, as a file may claim any size); the loop reads whatever
    // follows, should the file be larger or have grown.
    constexpr std::uintmax_t kFirstPieceLimit = std::uintmax_t{1} << 26;
    std::size_t chunk = 1 << 16;
    if (const auto size = std::filesystem::file_size(path, ec); !ec) {
        if (size > kMaxFileSize) {
            readError_ = true;
            return true;
        }
        chunk = std::max(chunk, static_cast<std::size_t>(std::min(size, kFirstPieceLimit)) + 1);
    }
    while (in) {
        if (size_ >= kMaxFileSize) {
            // The file grew past the limit while it was read.
            readError_ = true;
            break;
        }
        chunk = std::min<std::size_t>(chunk, kMaxFileSize + 1 - size_);
        reserve(size_ + chunk);
        in.read(buffer_.get() + size_, static_cast<std::streamsize>(chunk));
        size_ += static_cast<std::size_t>(in.gcount());
        chunk = 1 << 16;
    }
    if (in.bad() || size_ > kMaxFileSize) {
        readError_ = true;
        size_ = std::min<std::size_t>(size_, kMaxFileSize);
    }
    padText();
    return true;
}

void TextFile::searchFrom(std::size_t start, char c)
{
    foundChar_ = c;
    searchedFrom_ = start;
    foundAt_ = std::string_view(buffer_.get(), size_).find(c, start);
}

std::size_t TextFile::countLinesBeforeBlank() const
{
    std::size_t pos = pos_;
    std::size_t count = 0;
    std::string_view line;
    while (lineAt(pos, line) && !isBlankText(line))
        ++count;
    return count;
}

bool readTextLine(std::istream& in, std::string& line)
{
    line.clear();
    std::streambuf* buf = in.rdbuf();
    if (!buf || !in.good()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    using Traits = std::char_traits<char>;
    bool any = false;
    for (;;) {
        const int c = buf->sgetc();
        if (c == Traits::eof()) {
            in.setstate(std::ios::eofbit);
            break;
        }
        if (c == '\n') {
            buf->sbumpc();
            any = true;
            break;
        }
        if (c == '\r') {
            buf->sbumpc();
            any = true;
            if (buf->sgetc() == '\n') {
                buf->sbumpc();
                break;
            }
            if (line.size() == TextFile::kMaxLineLength) {
                // The carriage return starts the next piece of the line.
                buf->sungetc();
                break;
            }
            line.push_back('\r');
            continue;
        }
        if (line.size() == TextFile::kMaxLineLength)
            break;
        buf->sbumpc();
        line.push_back(static_cast<char>(c));
        any = true;
    }
    if (!any)
        in.setstate(std::ios::failbit);
    return any;
}

} // namespace kestrel
