#include "templates/ErrorLog.h"

#include "templates/UnitTemplate.h"

#include <string>
#include <system_error>

namespace kestrel {

namespace {

std::string refAndName(const UnitTemplate& t)
{
    return std::to_string(t.referenceNumber) + " " + std::string(t.name);
}

} // namespace

ErrorLog::ErrorLog(const std::filesystem::path& path)
{
    // Something other than a regular file in the log's place (a named pipe,
    // whose opening would wait for a reader, or a device) is left alone and
    // the log writes nowhere.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return;
    file_.open(path, std::ios::binary | std::ios::trunc);
    if (file_)
        out_ = &file_;
}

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
    return ++entries_ <= kMaxEntries;
}

void ErrorLog::finish()
{
    if (entries_ > kMaxEntries) {
        const std::uint64_t more = entries_ - kMaxEntries;
        write("... and " + std::to_string(more) + (more == 1 ? " more entry\n" : " more entries\n"));
    }
    entries_ = 0;
    flush();
}

void ErrorLog::duplicate(const UnitTemplate& newTemplate)
{
    if (!admit())
        return;
    write("Duplicate id:\n    " + std::string(newTemplate.name) + ": " + std::to_string(newTemplate.referenceNumber) + "\n");
}

void ErrorLog::moreDuplicates(const UnitTemplate& newTemplate, std::uint64_t count)
{
    if (!admit())
        return;
    write("Duplicate id:\n    " + std::string(newTemplate.name) + ": " + std::to_string(newTemplate.referenceNumber)
          + "\n    ... and " + std::to_string(count) + (count == 1 ? " more duplicate\n" : " more duplicates\n"));
}

void ErrorLog::gap(const OrgTemplate& org, MonthYear previousEnd, MonthYear newStart)
{
    if (!admit())
        return;
    write("Gap in promotions: " + refAndName(org) + "\n    " + std::to_string(previousEnd.month) + "/"
          + std::to_string(previousEnd.year) + " to " + std::to_string(newStart.month) + "/"
          + std::to_string(newStart.year) + "\n");
}

void ErrorLog::outOfRange(const UnitTemplate& alternative, const SuborganizationEntry& entry, const OrgTemplate& org)
{
    if (!admit())
        return;
    write("Suborganization out of range:\n    " + refAndName(alternative) + "\n    in: " + std::string(entry.label)
          + "\n    in: " + refAndName(org) + "\n");
}

void ErrorLog::probability(const SuborganizationEntry& entry, const OrgTemplate& org)
{
    if (!admit())
        return;
    write("Probabilities do not add to 100:\n    " + std::string(entry.label) + "\n    in: " + refAndName(org) + "\n");
}

void ErrorLog::endsInPromotion(const OrgTemplate& org)
{
    if (!admit())
        return;
    write("List of suborganizations ends in promotion:\n    " + refAndName(org) + "\n");
}

void ErrorLog::missingBracket(int lineNumber, std::string_view line)
{
    if (!admit())
        return;
    write("Missing closing bracket on line: " + std::to_string(lineNumber) + "\n    ");
    write(line);
    write("\n");
}

} // namespace kestrel
