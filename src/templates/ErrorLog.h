// "error.log": the template problems that loading tolerates.
#pragma once

#include "templates/DomainCodes.h"
#include "templates/TemplateProblem.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

class OrgTemplate;
class UnitTemplate;
struct SuborganizationEntry;

// The error log is created empty when the program starts and receives entries
// only while the templates load, at most kMaxEntries of them per load. When the file cannot be created, writing has
// no effect and nothing is reported. Every entry is also kept as a
// TemplateProblem with the file and line being read when it arose (see
// Place), for the editor's problems panel and `orgtool check --format gcc`;
// a fatal error is kept there too, though the file never shows it.
class ErrorLog {
public:
    static constexpr const char* kFileName = "error.log";

    // A log that writes nowhere.
    ErrorLog();
    // A log that writes to the given stream (which must outlive the log).
    explicit ErrorLog(std::ostream& sink);
    // Creates the file anew, emptying an older one; writes nowhere when the
    // name is a link or anything other than a regular file of one name.
    explicit ErrorLog(const std::filesystem::path& path);
    ~ErrorLog();

    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    // True when the log writes somewhere.
    bool isOpen() const { return out_ != nullptr; }

    void write(std::string_view text);
    void flush();

    // The most entries one load writes: a folder of tolerated problems must
    // not make a log thousands of times its size. The entries past it are
    // only counted, and finish() reports them.
    static constexpr std::uint64_t kMaxEntries = 10'000;
    // Ends a load's entries: when some were left out, a last entry
    // "... and N more entries" says how many. The next load starts anew.
    void finish();

    // One entry per earlier template with the same reference number, up to
    // kMaxDuplicateEntries of them; the rest are counted in one more entry.
    static constexpr int kMaxDuplicateEntries = 100;
    void duplicate(const UnitTemplate& newTemplate);
    void moreDuplicates(const UnitTemplate& newTemplate, std::uint64_t count);
    void gap(const OrgTemplate& org, MonthYear previousEnd, MonthYear newStart);
    void outOfRange(const UnitTemplate& alternative, const SuborganizationEntry& entry, const OrgTemplate& org);
    void probability(const SuborganizationEntry& entry, const OrgTemplate& org);
    void endsInPromotion(const OrgTemplate& org);
    void missingBracket(int lineNumber, std::string_view line);

    // The file being read while it lives: entries name it and the line the
    // counter holds when they arise (the counter must outlive the place).
    class Place {
    public:
        Place(ErrorLog& log, std::string fileName, const int& lineCounter);
        ~Place();
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;

    private:
        ErrorLog& log_;
    };
    // The record being read starts at the counter's line: the entries about
    // the whole template (duplicates, a last promotion) name that line.
    void recordStarts();
    // Keeps the error that stopped the load, at the place being read, and
    // returns it as the load reports it: "File NAME: line N: MESSAGE".
    std::string fatal(std::string_view message);

    // The problems logged since the log was made, in the order in which they arose: the
    // entries written (at most kMaxEntries), then, when some were left out,
    // one without a file that counts them; a fatal error comes last.
    const std::vector<TemplateProblem>& problems() const { return problems_; }

private:
    // Writes an admitted entry and keeps it as a problem about the template
    // (if any); `text` is the entry as the file shows it.
    void keep(const std::string& text, const UnitTemplate* about, int line);
    int currentLine() const { return lineCounter_ ? *lineCounter_ : 0; }

    // Counts an entry; false when it is past kMaxEntries and is not written.
    bool admit();

    std::uint64_t entries_ = 0;
    std::vector<TemplateProblem> problems_;
    std::string fileName_;
    const int* lineCounter_ = nullptr;
    int recordLine_ = 0;
    struct DescriptorSink;
    std::unique_ptr<DescriptorSink> file_;
    std::ostream* out_ = nullptr;
};

} // namespace kestrel
