#include "cli/SubcommandArgs.h"
#include "cli/Subcommands.h"

#include "model/CreatedList.h"
#include "model/EditRules.h"

#include <charconv>
#include <ostream>
#include <string_view>

namespace kestrel::cli {

namespace {

constexpr const char* kUsage = "edit FILE [-o OUT] OP...\n"
                               "  OP: --up N, --down N, --top N, --bottom N, --delete N, --raise N, --lower N,\n"
                               "      --rename N=TEXT, --morale N=1..10, --command N=1..5   (N: serial number)";

struct OpName {
    std::string_view option;
    EditOp op = EditOp::MoveUp;
    bool takesValue;
};

constexpr OpName kOps[] = {
    {"--up", EditOp::MoveUp, false},     {"--down", EditOp::MoveDown, false},
    {"--top", EditOp::MoveToTop, false}, {"--bottom", EditOp::MoveToBottom, false},
    {"--delete", EditOp::Delete, false}, {"--raise", EditOp::Raise, false},
    {"--lower", EditOp::Lower, false},   {"--rename", EditOp::Rename, true},
    {"--morale", EditOp::Morale, true},  {"--command", EditOp::CommandRating, true},
};

struct Edit {
    EditOp op = EditOp::MoveUp;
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
    if (name.op == EditOp::Rename) {
        edit.text = valueText;
    } else if (name.op == EditOp::Morale || name.op == EditOp::CommandRating) {
        // The values the editor's dialogs offer.
        const int highest = name.op == EditOp::Morale ? 10 : 5;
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
    const EditRefusal refusal = edit.op == EditOp::Rename ? checkRename(edit.text) : list.check(edit.op, *item);
    if (refusal != EditRefusal::None)
        return std::string(refusalText(refusal));
    switch (edit.op) {
    case EditOp::MoveUp: list.moveUp(*item); break;
    case EditOp::MoveDown: list.moveDown(*item); break;
    case EditOp::MoveToTop: list.moveToTop(*item); break;
    case EditOp::MoveToBottom: list.moveToBottom(*item); break;
    case EditOp::Delete: list.deleteItem(*item); break;
    case EditOp::Raise: list.raise(*item); break;
    case EditOp::Lower: list.lower(*item); break;
    case EditOp::Rename: item->setName(edit.text); break;
    case EditOp::Morale: item->setMorale(edit.value); break;
    case EditOp::CommandRating: item->setCommandRating(edit.value); break;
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
        options.push_back(
            Option::parsed(std::string(name.option), [&edits, &name](const std::string& operand) -> Problem {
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
