/*
 * Writes the template loader's error log and keeps each entry as a TemplateProblem. Output goes
 * either to a caller's stream or to a file descriptor behind a buffered streambuf that the log
 * owns; with neither, writing does nothing, but problems are still kept. Each entry method first
 * asks admit(), which counts the entry and refuses it past kMaxEntries, then keep() writes the
 * text and records it with the current file name and either the counter's line or the line where
 * the record started. A Place sets that file name and counter for its lifetime, and finish()
 * reports the refused entries and resets the count for the next load.
 */
#include "templates/ErrorLog.h"

#include "templates/PortableFile.h"
#include "templates/UnitTemplate.h"

#include <cerrno>
#include <streambuf>
#include <string>

namespace kestrel {

namespace {

// Reference number, a blank, then the name: e.g. "1204 Rifle Company".
std::string refAndName(const UnitTemplate& t)
{
    return std::to_string(t.referenceNumber) + " " + std::string(t.name);
}

// An entry as one line: its lines without their indentation, joined by a
// blank after a line ending in a colon and by "; " otherwise.
std::string oneLine(std::string_view text)
{
    std::string line;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view part = text.substr(0, end);
        // With no newline left the whole rest is taken; a trailing newline leaves the text empty,
        // so it adds no empty part. E.g. "Duplicate id:\n    Foo: 12\n" becomes "Duplicate id:
        // Foo: 12".
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Only spaces are stripped; a tab stays in the part.
        while (!part.empty() && part.front() == ' ')
            part.remove_prefix(1);
        if (!line.empty())
            line += line.back() == ':' ? " " : "; ";
        line += part;
    }
    return line;
}

} // namespace

// An output stream over the log's file descriptor, which it closes.
struct ErrorLog::DescriptorSink {
    // Bytes gather in an 8192-byte put area and reach the descriptor only through drain().
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(int descriptor) : descriptor_(descriptor) { setp(data_, data_ + sizeof data_); }
        ~Buffer() override
        {
            // Drains what is still buffered before closing, so the last partial buffer reaches the
            // file; a failure here is not reported.
            drain();
            portable::close(descriptor_);
        }
        Buffer(const Buffer&) = delete;
        Buffer& operator=(const Buffer&) = delete;

    protected:
        // Called when the put area is full: drains it, then stores c in the emptied area. An eof
        // argument only drains. A failed drain returns eof, which puts the stream into a bad
        // state.
        int_type overflow(int_type c) override
        {
            if (!drain())
                return traits_type::eof();
            if (!traits_type::eq_int_type(c, traits_type::eof())) {
                *pptr() = traits_type::to_char_type(c);
                pbump(1);
            }
            return traits_type::not_eof(c);
        }
        int sync() override { return drain() ? 0 : -1; }

    private:
        bool drain()
        {
            const char* next = pbase();
            // A write may take fewer bytes than asked, so the loop goes on from where it stopped.
            // It retries on EINTR. A zero count or any other error sets failed_, and every later
            // drain then writes nothing.
            while (!failed_ && next != pptr()) {
                const ssize_t count = portable::write(descriptor_, next, static_cast<std::size_t>(pptr() - next));
                if (count > 0)
                    next += count;
                else if (count < 0 && errno == EINTR)
                    continue;
                else
                    failed_ = true;
            }
            // The area is reset even after a failure, so bytes that could not be written are
            // dropped rather than kept.
            setp(data_, data_ + sizeof data_);
            return !failed_;
        }

        int descriptor_;
        char data_[8192];
        bool failed_ = false;
    };

    // buffer is declared before stream, so it is built first and destroyed last; the stream's
    // pointer to it stays valid throughout.
    explicit DescriptorSink(int descriptor) : buffer(descriptor), stream(&buffer) {}

    Buffer buffer;
    std::ostream stream;
};

ErrorLog::ErrorLog() = default;

ErrorLog::ErrorLog(std::ostream& sink) : out_(&sink) {}

ErrorLog::ErrorLog(const std::filesystem::path& path)
{
    // The log is written only into a regular file of its own name: never
    // through a link (a folder from someone else may point error.log at any
    // file of the user's), never into a file with other names (a hard link),
    // a named pipe (whose opening would wait for a reader) or a device. The
    // file is emptied only once it is known to be such a file.
    const int descriptor =
        portable::open(path, portable::kWrite | portable::kCreate | portable::kNoFollow | portable::kNoWait, 0666);
    // out_ stays null, so the log writes nowhere.
    if (descriptor < 0)
        return;
    portable::FileStatus status;
    if (portable::status(descriptor, status) != 0 || !status.regular || status.links > 1
        || portable::truncate(descriptor, 0) != 0) {
        portable::close(descriptor);
        return;
    }
    // The sink now owns the descriptor and closes it; out_ points into the sink.
    file_ = std::make_unique<DescriptorSink>(descriptor);
    out_ = &file_->stream;
}

ErrorLog::~ErrorLog() = default;

void ErrorLog::write(std::string_view text)
{
    if (out_)
        out_->write(text.data(), static_cast<std::streamsize>(text.size()));
}

void ErrorLog::flush()
{
    if (out_)
        out_->flush();
}

bool ErrorLog::admit()
{
    // Refused entries are counted too: 10,003 attempts write 10,000 entries, and finish() reports
    // 3 more.
    return ++entries_ <= kMaxEntries;
}

void ErrorLog::keep(const std::string& text, const UnitTemplate* about, int line)
{
    write(text);
    TemplateProblem& problem = problems_.emplace_back();
    problem.file = fileName_;
    problem.line = line;
    // Only entries about a template carry its level and reference number; missingBracket passes
    // null.
    if (about != nullptr) {
        problem.level = about->level;
        problem.referenceNumber = about->referenceNumber;
    }
    problem.text = oneLine(text);
}

ErrorLog::Place::Place(ErrorLog& log, std::string fileName, const int& lineCounter) : log_(log)
{
    // Places do not nest: the destructor clears this state rather than restoring an outer place's.
    log_.fileName_ = std::move(fileName);
    log_.lineCounter_ = &lineCounter;
    log_.recordLine_ = 0;
}

ErrorLog::Place::~Place()
{
    log_.fileName_.clear();
    log_.lineCounter_ = nullptr;
    log_.recordLine_ = 0;
}

void ErrorLog::recordStarts()
{
    recordLine_ = currentLine();
}

std::string ErrorLog::fatal(std::string_view message)
{
    TemplateProblem& problem = problems_.emplace_back();
    problem.severity = TemplateProblem::Severity::Error;
    problem.file = fileName_;
    problem.line = currentLine();
    problem.text = std::string(message);
    return "File " + fileName_ + ": line " + std::to_string(problem.line) + ": " + problem.text;
}

void ErrorLog::finish()
{
    if (entries_ > kMaxEntries) {
        const std::uint64_t more = entries_ - kMaxEntries;
        // E.g. 10,001 entries gives "... and 1 more entry". The problem kept for it has no file
        // and no line.
        const std::string text = "... and " + std::to_string(more) + (more == 1 ? " more entry" : " more entries");
        write(text + "\n");
        TemplateProblem& problem = problems_.emplace_back();
        problem.text = text;
    }
    // problems_ is kept, so problems from every load accumulate.
    entries_ = 0;
    flush();
}

void ErrorLog::duplicate(const UnitTemplate& newTemplate)
{
    if (!admit())
        return;
    // Names the line where the record started, as the entry concerns the whole template.
    keep("Duplicate id:\n    " + std::string(newTemplate.name) + ": " + std::to_string(newTemplate.referenceNumber)
             + "\n",
         &newTemplate, recordLine_);
}

void ErrorLog::moreDuplicates(const UnitTemplate& newTemplate, std::uint64_t count)
{
    if (!admit())
        return;
    keep("Duplicate id:\n    " + std::string(newTemplate.name) + ": " + std::to_string(newTemplate.referenceNumber)
             + "\n    ... and " + std::to_string(count) + (count == 1 ? " more duplicate\n" : " more duplicates\n"),
         &newTemplate, recordLine_);
}

void ErrorLog::gap(const OrgTemplate& org, MonthYear previousEnd, MonthYear newStart)
{
    if (!admit())
        return;
    // Dates print as month/year, e.g. "3/49 to 5/49".
    keep("Gap in promotions: " + refAndName(org) + "\n    " + std::to_string(previousEnd.month) + "/"
             + std::to_string(previousEnd.year) + " to " + std::to_string(newStart.month) + "/"
             + std::to_string(newStart.year) + "\n",
         &org, currentLine());
}

void ErrorLog::outOfRange(const UnitTemplate& alternative, const SuborganizationEntry& entry, const OrgTemplate& org)
{
    if (!admit())
        return;
    keep("Suborganization out of range:\n    " + refAndName(alternative) + "\n    in: " + std::string(entry.label)
             + "\n    in: " + refAndName(org) + "\n",
         &org, currentLine());
}

void ErrorLog::probability(const SuborganizationEntry& entry, const OrgTemplate& org)
{
    if (!admit())
        return;
    keep("Probabilities do not add to 100:\n    " + std::string(entry.label) + "\n    in: " + refAndName(org) + "\n",
         &org, currentLine());
}

void ErrorLog::endsInPromotion(const OrgTemplate& org)
{
    if (!admit())
        return;
    keep("List of suborganizations ends in promotion:\n    " + refAndName(org) + "\n", &org, recordLine_);
}

void ErrorLog::missingBracket(int lineNumber, std::string_view line)
{
    if (!admit())
        return;
    // The line comes from the caller rather than the counter, and no template is attached.
    keep("Missing closing bracket on line: " + std::to_string(lineNumber) + "\n    " + std::string(line) + "\n",
         nullptr, lineNumber);
}

} // namespace kestrel
