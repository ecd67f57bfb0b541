#include "SubcommandArgs.h"
#include "Subcommands.h"
#include "DocumentFile.h"

#include "builder/AddToDocument.h"
#include "builder/ChoiceQuestion.h"
#include "builder/OrganizationBuilder.h"
#include "builder/Workspace.h"
#include "model/CreatedList.h"
#include "templates/TemplateDatabase.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <system_error>

namespace kestrel::cli {

namespace {

constexpr const char* kUsage = "build [-C DIR] [--date M/YY] [--seed N] [--user-choices] [-o FILE] TEMPLATE...";

// Digits only, the whole text, within the unsigned 32-bit range.
bool parseUnsigned(std::string_view text, std::uint32_t& value)
{
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// "6/48": a month of 1 to 12 and a two-digit year.
bool parseFilterDate(std::string_view text, MonthYear& date)
{
    const auto slash = text.find('/');
    if (slash == std::string_view::npos || text.size() - slash - 1 != 2)
        return false;
    std::uint32_t month;
    std::uint32_t year;
    if (!parseUnsigned(text.substr(0, slash), month) || !parseUnsigned(text.substr(slash + 1), year))
        return false;
    if (month < 1 || month > 12 || slash > 2)
        return false;
    date = {static_cast<int>(month), static_cast<int>(year)};
    return true;
}

// A template as the files name it: a type letter and its reference number,
// "B2212001" or "P22412".
struct TemplateName {
    std::string text;
    UnitLevel level = 0;
    std::uint32_t referenceNumber = 0;
};

bool parseTemplateName(const std::string& text, TemplateName& name)
{
    if (text.size() < 2 || (text[0] >= '0' && text[0] <= '9'))
        return false;
    name.text = text;
    name.level = levelOfLetter(text[0]);
    return parseUnsigned(std::string_view(text).substr(1), name.referenceNumber);
}

// The builder's questions, asked on the error stream and answered one line
// each on the input stream.
class StreamQuestions {
public:
    explicit StreamQuestions(Streams streams) : streams_(streams) {}

    std::optional<std::size_t> askChoice(const OrgTemplate& org, const SuborganizationEntry& entry)
    {
        std::ostream& err = streams_.err;
        err << "In: " << org.name << "\nSelect: " << entry.label << '\n';
        for (std::size_t i = 0; i < entry.alternatives.size(); ++i) {
            const UnitAlternative& alternative = entry.alternatives[i];
            err << "  " << i + 1 << ". "
                << (alternative.unitTemplate ? alternativeLabel(alternative.probability, *alternative.unitTemplate)
                                             : std::string())
                << '\n';
        }
        err.flush();

        std::string answer;
        // Only an empty line or the end of input keeps the preselection; a
        // line of blanks is an answer like any other text and selects none.
        if (!readAnswer(answer) || answer.empty())
            return preselectedAlternative(entry);
        std::uint32_t number;
        if (!parseUnsigned(trimmed(answer), number) || number < 1 || number > entry.alternatives.size())
            return std::nullopt;
        return static_cast<std::size_t>(number - 1);
    }

    std::string askDescription(const std::string& subject)
    {
        streams_.err << "Enter description for: " << subject << '\n';
        streams_.err.flush();
        std::string answer;
        readAnswer(answer);
        if (answer.size() > kMaxDescriptionLength)
            answer.resize(kMaxDescriptionLength);
        return answer;
    }

private:
    static std::string_view trimmed(std::string_view text)
    {
        const auto first = text.find_first_not_of(" \t");
        if (first == std::string_view::npos)
            return {};
        return text.substr(first, text.find_last_not_of(" \t") - first + 1);
    }

    // One line without its line end; false at the end of the input.
    bool readAnswer(std::string& line)
    {
        line.clear();
        if (!std::getline(streams_.in, line))
            return false;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return true;
    }

    Streams streams_;
};

} // namespace

int runBuild(const std::vector<std::string>& argv, Streams streams)
{
    SubcommandArgs args(argv);
    std::string folder = ".";
    MonthYear filterDate = kDefaultFilterDate;
    std::optional<std::uint32_t> seed;
    bool userChoices = false;
    std::optional<std::string> outputFile;
    std::vector<TemplateName> templateNames;

    while (!args.empty()) {
        if (auto dir = args.takeValue("-C")) {
            folder = *dir;
        } else if (auto date = args.takeValue("--date")) {
            if (!parseFilterDate(*date, filterDate))
                return usageError(streams, "invalid date '" + *date + "' (month/two-digit year, e.g. 6/48)", kUsage);
        } else if (auto seedText = args.takeValue("--seed")) {
            std::uint32_t value;
            if (!parseUnsigned(*seedText, value))
                return usageError(streams, "invalid seed '" + *seedText + "' (0 to 4294967295)", kUsage);
            seed = value;
        } else if (args.takeFlag("--user-choices")) {
            userChoices = true;
        } else if (auto output = args.takeValue("-o")) {
            outputFile = *output;
        } else if (!args.error.empty()) {
            return usageError(streams, args.error, kUsage);
        } else if (args.peek().size() > 1 && args.peek()[0] == '-') {
            return usageError(streams, "unknown option '" + args.peek() + "'", kUsage);
        } else {
            TemplateName name;
            const std::string text = args.next();
            if (!parseTemplateName(text, name))
                return usageError(streams, "invalid template '" + text + "' (a type letter and a number, e.g. B2212001)",
                                  kUsage);
            templateNames.push_back(std::move(name));
        }
    }
    if (templateNames.empty())
        return usageError(streams, "no TEMPLATE given", kUsage);

    // Start-up as in the editor: the templates, then the name lists; a fatal
    // loading error is shown and the work goes on with what was loaded.
    Workspace workspace(folder, seed ? Seeding::fixed(*seed) : Seeding::fromClock());
    if (const auto fatal = workspace.load())
        streams.err << *fatal << '\n';

    std::vector<const UnitTemplate*> templates;
    bool allFound = true;
    for (const TemplateName& name : templateNames) {
        const UnitTemplate* found = workspace.database().find(name.level, name.referenceNumber);
        if (!found) {
            streams.err << "No template " << name.text << '\n';
            allFound = false;
        }
        templates.push_back(found);
    }
    if (!allFound)
        return kExitFailed;

    OrganizationBuilder& builder = workspace.builder();
    StreamQuestions questions(streams);
    builder.setAskChoice([&questions](const OrgTemplate& org, const SuborganizationEntry& entry) {
        return questions.askChoice(org, entry);
    });
    builder.setAskDescription([&questions](const std::string& subject) { return questions.askDescription(subject); });

    CreatedList& document = workspace.document();
    workspace.setFilterDate(filterDate);
    document.date = filterDate;
    const ChoiceMode mode = userChoices ? ChoiceMode::User : ChoiceMode::Automatic;
    for (const UnitTemplate* unitTemplate : templates)
        addFromTemplate(document, builder, *unitTemplate, mode, workspace.filterDate());

    if (outputFile) {
        if (const auto failure = saveDocumentFile(document, *outputFile)) {
            streams.err << *failure << '\n';
            return kExitFailed;
        }
        return kExitSuccess;
    }
    document.write(streams.out);
    streams.out.flush();
    if (!streams.out) {
        streams.err << "Error writing file\n";
        return kExitFailed;
    }
    return kExitSuccess;
}

} // namespace kestrel::cli
