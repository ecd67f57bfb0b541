#include "cli/SubcommandArgs.h"
#include "cli/Subcommands.h"

#include "builder/AddToDocument.h"
#include "builder/ChoiceQuestion.h"
#include "builder/OrganizationBuilder.h"
#include "builder/Seeding.h"
#include "builder/Workspace.h"
#include "model/CreatedList.h"
#include "model/FileMessages.h"
#include "templates/PortableFile.h"
#include "templates/TemplateDatabase.h"

#include <istream>
#include <ostream>

namespace kestrel::cli {

namespace {

constexpr const char* kUsage = "build [-C DIR] [--date M/YY] [--seed N] [--user-choices] [-o FILE] TEMPLATE...";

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
    const auto number = parseDecimal(std::string_view(text).substr(1));
    name.referenceNumber = number.value_or(0);
    return number.has_value();
}

// The builder's questions, asked on the error stream and answered one line
// each on the input stream.
class StreamQuestions {
public:
    explicit StreamQuestions(Streams streams) : streams_(streams) {}

    // The organization is named as built so far, as the editor's Choice
    // dialog names it ("7th Armoured Brigade", not the template's "$ ...").
    std::optional<std::size_t> askChoice(const std::string& organization, const SuborganizationEntry& entry)
    {
        std::ostream& err = streams_.err;
        err << "In: " << organization << "\nSelect: " << entry.label << '\n';
        for (std::size_t i = 0; i < entry.alternatives.size(); ++i) {
            const UnitAlternative& alternative = entry.alternatives[i];
            err << "  " << i + 1 << ". "
                << (alternative.unitTemplate ? alternativeLabel(alternative.probability, *alternative.unitTemplate)
                                             : std::string())
                << '\n';
        }
        err.flush();

        std::string answer;
        // An empty line, a line of blanks or the end of input keeps the
        // preselection; a stray blank in an answers file must not drop the
        // entry's whole subtree.
        const bool answered = readAnswer(answer);
        const std::string_view text = trimmed(answer);
        if (!answered || text.empty())
            return preselectedAlternative(entry);
        const auto number = parseDecimal(text);
        if (!number || *number < 1 || *number > entry.alternatives.size())
            return std::nullopt;
        return static_cast<std::size_t>(*number - 1);
    }

    std::string askDescription(const std::string& subject)
    {
        streams_.err << "Enter description for: " << subject << '\n';
        streams_.err.flush();
        std::string answer;
        readAnswer(answer);
        UserText latin1 = latin1FromUserText(answer);
        if (!latin1.unwritable.empty()) {
            if (!unwritable_)
                unwritable_ = unwritableProblem(latin1);
            return {};
        }
        answer = std::move(latin1.latin1);
        if (answer.size() > kMaxDescriptionLength)
            answer.resize(kMaxDescriptionLength);
        return answer;
    }

    // The problem with the first answer that the files cannot hold; the
    // build is then not written.
    const std::optional<std::string>& unwritable() const { return unwritable_; }

private:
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
    std::optional<std::string> unwritable_;
};

// The templates the names give, in order; nothing when one is missing or
// their builds together would exceed the size limit (the builds share one
// budget, checked before the first one starts), said on the error stream.
std::optional<std::vector<const UnitTemplate*>> templatesToBuild(const Workspace& workspace,
                                                                 const std::vector<TemplateName>& names,
                                                                 MonthYear filterDate, Streams streams)
{
    std::vector<const UnitTemplate*> templates;
    bool allFound = true;
    for (const TemplateName& name : names) {
        const UnitTemplate* found = workspace.database().find(name.level, name.referenceNumber);
        if (!found) {
            streams.err << "No template " << name.text << '\n';
            allFound = false;
        }
        templates.push_back(found);
    }
    if (!allFound)
        return std::nullopt;
    if (const auto refusal = oversizedBuildMessage(templates, filterDate)) {
        streams.err << *refusal << '\n';
        return std::nullopt;
    }
    return templates;
}

// Builds each template into the workspace's document at the date, the
// builder asking its questions through questions.
void buildInto(Workspace& workspace, const std::vector<const UnitTemplate*>& templates, MonthYear filterDate,
               bool userChoices, StreamQuestions& questions)
{
    OrganizationBuilder& builder = workspace.builder();
    builder.setAskChoice([&questions](const OrgTemplate&, const SuborganizationEntry& entry, const std::string& name) {
        return questions.askChoice(name, entry);
    });
    builder.setAskDescription(
        [&questions](const std::string& subject, const std::string&) { return questions.askDescription(subject); });

    CreatedList& document = workspace.document();
    document.date = filterDate;
    const ChoiceMode mode = userChoices ? ChoiceMode::User : ChoiceMode::Automatic;
    for (const UnitTemplate* unitTemplate : templates)
        addFromTemplate(document, builder, *unitTemplate, mode);
}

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

    const Problem problem = args.parse(
        {
            Option::text("-C", folder),
            Option::date("--date", filterDate),
            Option::parsed("--seed",
                           [&seed](const std::string& text) -> Problem {
                               seed = parseSeed(text);
                               if (!seed)
                                   return "invalid seed '" + text + "' (0 to 4294967295)";
                               return std::nullopt;
                           }),
            Option::flag("--user-choices", userChoices),
            Option::text("-o", outputFile),
        },
        [&templateNames](const std::string& text) -> Problem {
            TemplateName name;
            if (!parseTemplateName(text, name))
                return "invalid template '" + text + "' (a type letter and a number, e.g. B2212001)";
            templateNames.push_back(std::move(name));
            return std::nullopt;
        });
    if (problem)
        return usageError(streams, *problem, kUsage);
    if (templateNames.empty())
        return usageError(streams, "no TEMPLATE given", kUsage);

    // Start-up as in the editor: the templates, then the name lists; a fatal
    // loading error is shown and the work goes on with what was loaded.
    Workspace workspace(portable::pathFromText(folder), seed ? Seeding::fixed(*seed) : Seeding::fromClock());
    if (const auto fatal = workspace.load())
        streams.err << *fatal << '\n';

    const auto templates = templatesToBuild(workspace, templateNames, filterDate, streams);
    if (!templates)
        return kExitFailed;
    StreamQuestions questions(streams);
    buildInto(workspace, *templates, filterDate, userChoices, questions);
    if (questions.unwritable())
        return usageError(streams, *questions.unwritable(), kUsage);
    CreatedList& document = workspace.document();

    if (outputFile) {
        if (const FileResult saved = saveDocumentFile(document, portable::pathFromText(*outputFile));
            saved != FileResult::Done) {
            reportSaveFailure(streams.err, *outputFile, saved);
            return kExitFailed;
        }
        return kExitSuccess;
    }
    document.write(streams.out);
    streams.out.flush();
    if (!streams.out) {
        streams.err << kErrorWritingFileText << '\n';
        return kExitFailed;
    }
    return kExitSuccess;
}

} // namespace kestrel::cli
