#include "SubcommandArgs.h"
#include "Subcommands.h"

#include "model/CommandRating.h"
#include "model/CreatedList.h"

#include <charconv>
#include <ostream>
#include <string_view>

namespace kestrel::cli {

namespace {

constexpr const char* kUsage =
    "edit FILE [-o OUT] OP...\n"
    "  OP: --up N, --down N, --top N, --bottom N, --delete N, --raise N, --lower N,\n"
    "      --rename N=TEXT, --morale N=1..10, --command N=1..5   (N: serial number)";

enum class Op { Up, Down, Top, Bottom, Delete, Raise, Lower, Rename, Morale, Command };

struct OpName {
    std::string_view option;
    Op op = Op::Up;
    bool takesValue;
};

constexpr OpName kOps[] = {
    {"--up", Op::Up, false},         {"--down", Op::Down, false},     {"--top", Op::Top, false},
    {"--bottom", Op::Bottom, false}, {"--delete", Op::Delete, false}, {"--raise", Op::Raise, false},
    {"--lower", Op::Lower, false},   {"--rename", Op::Rename, true},  {"--morale", Op::Morale, true},
    {"--command", Op::Command, true},
};

struct Edit {
    Op op = Op::Up;
    int serial = 0;
    std::string text;
    int value = 0;
};

std::optional<int> parseInt(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Reads the operand of an operation: "N", or "N=VALUE" for those with a value.
// Returns the problem for the usage message, or nothing.
std::optional<std::string> parseOperand(const OpName& name, const std::string& operand, Edit& edit)
{
    std::string_view serialText = operand;
    std::string_view valueText;
    if (name.takesValue) {
        const std::size_t equals = operand.find('=');
        if (equals == std::string::npos)
            return std::string(name.option) + " needs N=VALUE";
        serialText = serialText.substr(0, equals);
        valueText = std::string_view(operand).substr(equals + 1);
    }
    const auto serial = parseInt(serialText);
    if (!serial)
        return "bad serial number '" + std::string(serialText) + "'";
    edit.serial = *serial;
    if (name.op == Op::Rename) {
        edit.text = valueText;
    } else if (name.op == Op::Morale || name.op == Op::Command) {
        // The values the editor's dialogs offer.
        const int highest = name.op == Op::Morale ? 10 : 5;
        const auto value = parseInt(valueText);
        if (!value || *value < 1 || *value > highest)
            return std::string(name.option) + " value must be 1 to " + std::to_string(highest);
        edit.value = *value;
    }
    return std::nullopt;
}

// Applies one operation; returns the editor's message when it is refused.
std::optional<std::string> apply(CreatedList& list, const Edit& edit)
{
    CreatedUnit* item = list.findBySerialNumber(edit.serial);
    if (item == nullptr)
        return "No unit with serial number " + std::to_string(edit.serial);
    switch (edit.op) {
    case Op::Up:
        list.moveUp(*item);
        break;
    case Op::Down:
        list.moveDown(*item);
        break;
    case Op::Top:
        list.moveToTop(*item);
        break;
    case Op::Bottom:
        list.moveToBottom(*item);
        break;
    case Op::Delete:
        list.deleteItem(*item);
        break;
    case Op::Raise:
        if (!list.raise(*item))
            return "Selected unit or organization cannot be raised";
        break;
    case Op::Lower:
        if (!list.lower(*item))
            return "Selected unit or organization cannot be lowered";
        break;
    case Op::Rename:
        item->setName(edit.text);
        break;
    case Op::Morale:
        item->setMorale(edit.value);
        break;
    case Op::Command:
        if (!item->hasLeaders())
            return "Selected unit or organization has no leaders";
        changeCommandRating(*item, edit.value);
        break;
    }
    return std::nullopt;
}

} // namespace

int runEdit(const std::vector<std::string>& argv, Streams streams)
{
    SubcommandArgs args(argv);
    std::optional<std::string> fileName;
    std::optional<std::string> outName;
    std::vector<Edit> edits;
    std::vector<Option> options{Option::text("-o", outName)};
    for (const OpName& name : kOps) {
        options.push_back(Option::parsed(std::string(name.option), [&edits, &name](const std::string& operand) -> Problem {
            Edit edit;
            edit.op = name.op;
            if (auto problem = parseOperand(name, operand, edit))
                return problem;
            edits.push_back(std::move(edit));
            return std::nullopt;
        }));
    }
    if (const Problem problem = args.parse(options, oneFile(fileName)))
        return usageError(streams, *problem, kUsage);
    if (!fileName)
        return usageError(streams, "edit needs a FILE", kUsage);
    if (edits.empty())
        return usageError(streams, "edit needs at least one OP", kUsage);

    CreatedList list;
    const FileResult result = readDocumentOperand(*fileName, streams.in, list);
    if (result != FileResult::Done) {
        streams.err << readFailureMessage(result) << '\n';
        return kExitFailed;
    }
    for (const Edit& edit : edits) {
        if (auto refusal = apply(list, edit)) {
            streams.err << *refusal << '\n';
            return kExitFailed;
        }
    }

    if (!outName || *outName == "-") {
        if (!list.write(streams.out).good()) {
            streams.err << "Error writing file\n";
            return kExitFailed;
        }
        return kExitSuccess;
    }
    if (const FileResult saved = saveDocumentFile(list, *outName); saved != FileResult::Done) {
        streams.err << saveFailureMessage(saved) << '\n';
        return kExitFailed;
    }
    return kExitSuccess;
}

} // namespace kestrel::cli
