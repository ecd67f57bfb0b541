// Text files of the game data, read whole and handed out line by line.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KESTREL_TEXT_SSE2 1
#endif

namespace kestrel {

// A text file read into memory and handed out line by line as a text-mode
// reader sees it: a line ends at a line feed, and a carriage return directly
// before the line feed belongs to the line end. A line longer than
// kMaxLineLength characters is handed out as several lines of that length and
// a rest; a piece that ends right before the line end takes the line end with it.
class TextFile {
public:
    static constexpr std::size_t kMaxLineLength = 1023;
    // The most a file may hold: game data is far smaller, and a larger (or
    // sparse) file must not take all the memory there is.
    static constexpr std::uintmax_t kMaxFileSize = std::uintmax_t{1} << 28;

    TextFile() = default;
    explicit TextFile(std::string_view text);

    // Reads the whole file. False when it does not exist, is not a regular file
    // (a folder, a pipe, a device, also behind a link) or cannot be opened, so
    // that opening never waits for a writer. A read that breaks off keeps
    // what was read and marks failed(); a file larger than kMaxFileSize is
    // not read at all and marks failed() as well.
    bool open(const std::filesystem::path& path);

    // The next line, without its line end. False when no character remains.
    bool readLine(std::string_view& line) { return lineAt(pos_, line); }

    // How many lines readLine would hand out from here before the first
    // blank one (empty or only blanks) or the end of the file; nothing is
    // consumed. Lets a reader size a list once.
    std::size_t countLinesBeforeBlank() const;

    // Where the line, as readLine handed it out last or before, first holds
    // the character: its offset in the line, or npos. The text is searched
    // ahead past the line, and what was found is kept for the lines after
    // it, so that a file with few of these characters is searched about once
    // rather than once for each line.
    std::size_t findInLine(std::string_view line, char c)
    {
        const auto start = static_cast<std::size_t>(line.data() - buffer_.get());
        // The kept search holds for a line that starts where it searched or
        // after it, and not after what it found (npos when it found none).
        if (c != foundChar_ || start < searchedFrom_ || foundAt_ < start)
            searchFrom(start, c);
        const std::size_t offset = foundAt_ - start;
        return offset < line.size() ? offset : std::string_view::npos;
    }

    bool atEnd() const { return pos_ >= size_; }
    bool failed() const { return readError_; }

private:
    // The line that starts at pos; pos moves past it. Defined in line below,
    // as every line of a load passes through it.
    bool lineAt(std::size_t& pos, std::string_view& line) const;
    void searchFrom(std::size_t start, char c);
    // Where the first line feed stands among the first `window` characters from
    // `text`, or `window` when there is none there. Lines are short, and a call
    // of memchr for each costs more than its search: on x86-64 sixteen
    // characters are compared at a time, in line, reading up to 15 characters
    // past the window (which the text's padding allows).
    static std::size_t lineFeedWithin(const char* text, std::size_t window);
    // Makes room for `size` characters and the padding, keeping the size_
    // held.
    void reserve(std::size_t size);
    // Zeroes the padding after the text.
    void padText();

    // The line search reads whole blocks of characters, the last one up to
    // this many past the text.
    static constexpr std::size_t kPadding = 16;
    // The text is the first size_ characters of the buffer, followed by
    // kPadding zeros. The buffer is kept when the next file is opened, and
    // memory it takes is not filled before a file is read into it (a
    // std::string would write every character twice).
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
    std::size_t pos_ = 0;
    // What findInLine found last: the first foundChar_ at or after
    // searchedFrom_ lies at foundAt_ (npos for none); searchedFrom_ is npos
    // before the first search of the text.
    char foundChar_ = 0;
    std::size_t searchedFrom_ = std::string_view::npos;
    std::size_t foundAt_ = std::string_view::npos;
    bool readError_ = false;
};

inline std::size_t TextFile::lineFeedWithin(const char* text, std::size_t window)
{
#ifdef KESTREL_TEXT_SSE2
    const __m128i lineFeeds = _mm_set1_epi8('\n');
    for (std::size_t offset = 0; offset < window; offset += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + offset));
        const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lineFeeds)));
        if (found != 0)
            return std::min(window, offset + static_cast<std::size_t>(std::countr_zero(found)));
    }
    return window;
#else
    const void* found = std::memchr(text, '\n', window);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text) : window;
#endif
}

inline bool TextFile::lineAt(std::size_t& pos, std::string_view& line) const
{
    if (pos >= size_)
        return false;

    const std::size_t start = pos;
    const std::size_t remaining = size_ - start;
    // A line end can stand at most after kMaxLineLength characters and a
    // carriage return, so the search never looks further than that.
    const std::size_t window = std::min(remaining, kMaxLineLength + 2);
    const char* base = buffer_.get() + start;
    const std::size_t lf = lineFeedWithin(base, window);

    std::size_t contentEnd;
    std::size_t next;
    if (lf < window) {
        contentEnd = lf;
        if (contentEnd > 0 && base[contentEnd - 1] == '\r')
            --contentEnd;
        next = start + lf + 1;
    } else {
        contentEnd = remaining;
        next = size_;
    }

    if (contentEnd > kMaxLineLength) {
        contentEnd = kMaxLineLength;
        next = start + kMaxLineLength;
    }
    line = std::string_view(base, contentEnd);
    pos = next;
    return true;
}

// Reads every line of a stream with the same rules, for name lists and
// standard input. False when no character remains.
bool readTextLine(std::istream& in, std::string& line);

} // namespace kestrel
