/*
 * Implements the edit subcommand. Each operation on the command line becomes an Edit record, in
 * command-line order. The document is then read, and every Edit is applied through one Session,
 * whose undo history lets later --undo and --redo reach earlier changes. The first refused
 * operation ends the run with a failure before anything is written. When every operation succeeds,
 * the document goes to standard output or to the -o file.
 */
#include "cli/SubcommandArgs.h"
#include "cli/Subcommands.h"

#include "model/Clipboard.h"
#include "model/CreatedList.h"
#include "model/DocumentChange.h"
#include "model/EditRules.h"
#include "model/FileMessages.h"
#include "model/UndoHistory.h"
#include "templates/PortableFile.h"

#include <ostream>
#include <string_view>

namespace kestrel::cli {

namespace {

constexpr const char* kUsage = "edit FILE [-o OUT] OP...\n"
                               "  OP: --up N, --down N, --top N, --bottom N, --delete N, --raise N, --lower N,\n"
                               "      --rename N=TEXT, --morale N=1..10, --command N=1..5,\n"
                               "      --copy N, --cut N, --paste-after N, --paste-into N, --duplicate N,\n"
                               "      --undo, --redo   (N: serial number)";

// What an operation of the command line does beyond the edit operations.
enum class Action { Edit, Copy, Cut, PasteAfter, PasteInto, Duplicate, Undo, Redo };

// One option of the table: its text, the edit operation it plans, whether its operand is "N=VALUE"
// rather than "N", and the action apply dispatches on.
struct OpName {
    std::string_view option;
    EditOp op = EditOp::MoveUp;
    // True only for --rename, --morale and --command. Their operand must contain '='.
    bool takesValue;
    Action action = Action::Edit;
};

// The copy, cut, paste and duplicate rows keep the default MoveUp operation. It is never
// consulted, because apply chooses by action first and reaches planEdit only for Action::Edit.
constexpr OpName kOps[] = {
    {"--up", EditOp::MoveUp, false},
    {"--down", EditOp::MoveDown, false},
    {"--top", EditOp::MoveToTop, false},
    {"--bottom", EditOp::MoveToBottom, false},
    {"--delete", EditOp::Delete, false},
    {"--raise", EditOp::Raise, false},
    {"--lower", EditOp::Lower, false},
    {"--rename", EditOp::Rename, true},
    {"--morale", EditOp::Morale, true},
    {"--command", EditOp::CommandRating, true},
    {"--copy", EditOp::MoveUp, false, Action::Copy},
    {"--cut", EditOp::MoveUp, false, Action::Cut},
    {"--paste-after", EditOp::MoveUp, false, Action::PasteAfter},
    {"--paste-into", EditOp::MoveUp, false, Action::PasteInto},
    {"--duplicate", EditOp::MoveUp, false, Action::Duplicate},
};

// One parsed operation. The serial is used by every action except undo and redo, text only by
// rename, and value only by morale and command.
struct Edit {
    Action action = Action::Edit;
    EditOp op = EditOp::MoveUp;
    int serial = 0;
    std::string text;
    int value = 0;
};

// What one run keeps between its operations: the changes, for --undo and
// --redo, and what --copy and --cut put aside.
struct Session {
    // A reference: the session does not own the document. runEdit's local list outlives the
    // session.
    CreatedList& document;
    UndoHistory history;
    // Starts empty, and each --copy or --cut replaces it entirely.
    std::string clipboard;
};

// Reads the operand of an operation: "N", or "N=VALUE" for those with a value.
// Returns the problem for the usage message, or nothing.
std::optional<std::string> parseOperand(const OpName& name, const std::string& operand, Edit& edit)
{
    std::string_view serialText = operand;
    std::string_view valueText;
    if (name.takesValue) {
        // The split is at the first '=', so "--rename 4=A=B" gives serial 4 and the name "A=B".
        const std::size_t equals = operand.find('=');
        if (equals == std::string::npos)
            return std::string(name.option) + " needs N=VALUE";
        serialText = serialText.substr(0, equals);
        valueText = std::string_view(operand).substr(equals + 1);
    }
    const auto serial = parseInteger(serialText);
    if (!serial)
        return "bad serial number '" + std::string(serialText) + "'";
    edit.serial = *serial;
    if (name.op == EditOp::Rename) {
        // A name with any character outside Latin-1 is refused here, at parse time, before the
        // file is read.
        UserText latin1 = latin1FromUserText(valueText);
        if (!latin1.unwritable.empty())
            return std::string(name.option) + ": " + unwritableProblem(latin1);
        edit.text = std::move(latin1.latin1);
    } else if (name.op == EditOp::Morale || name.op == EditOp::CommandRating) {
        // The values the editor's dialogs offer.
        const int highest = name.op == EditOp::Morale ? kHighestMorale : kHighestCommandRating;
        const auto value = parseInteger(valueText);
        // With the usage's range of 1..10 for morale, "--morale 3=11" and "--morale 3=0" are both
        // refused.
        if (!value || *value < 1 || *value > highest)
            return std::string(name.option) + " value must be 1 to " + std::to_string(highest);
        edit.value = *value;
    }
    return std::nullopt;
}

// The change of an edit operation on the item, by the document's rules.
PlannedChange planEdit(CreatedList& list, CreatedUnit& item, const Edit& edit)
{
    switch (edit.op) {
    case EditOp::Delete: return planRemove(list, item);
    case EditOp::Rename: return planRename(item, edit.text);
    case EditOp::Morale: return planMorale(item, edit.value);
    case EditOp::CommandRating: return planCommandRating(item, edit.value);
    // Every operation not listed above is one of the moves, which planMove handles with the
    // operation itself.
    default: return planMove(list, item, edit.op);
    }
}

// Applies one operation through the run's history, as the editor's commands
// go through its undo stack; returns the editor's message when it is refused.
std::optional<std::string> apply(Session& session, const Edit& edit)
{
    CreatedList& list = session.document;
    // Undo and redo ignore the serial and fail only when the history has nothing left in that
    // direction.
    if (edit.action == Action::Undo)
        return session.history.undo(list) ? std::nullopt : std::optional<std::string>("Nothing to undo");
    if (edit.action == Action::Redo)
        return session.history.redo(list) ? std::nullopt : std::optional<std::string>("Nothing to redo");
    // The lookup happens before the action is chosen, so even --copy of an unknown serial stops
    // the run.
    CreatedUnit* item = list.findBySerialNumber(edit.serial);
    if (item == nullptr)
        return "No unit with serial number " + std::to_string(edit.serial);
    PlannedChange planned;
    switch (edit.action) {
    // Copy changes only the session clipboard. It adds nothing to the history, so --undo does not
    // step over it.
    case Action::Copy: session.clipboard = copyText(*item); return std::nullopt;
    case Action::Cut:
        session.clipboard = copyText(*item);
        // The clipboard is filled before the removal is planned, so it keeps the copied text even
        // when the removal is refused.
        planned = planRemove(list, *item, "Cut");
        break;
    case Action::PasteAfter: planned = planPaste(list, item, session.clipboard); break;
    case Action::PasteInto: planned = planPasteInto(*item, session.clipboard); break;
    case Action::Duplicate: planned = planDuplicate(list, *item); break;
    default: planned = planEdit(list, *item, edit); break;
    }
    if (planned.refusal != EditRefusal::None)
        return std::string(refusalText(planned.refusal));
    // Only a change that was not refused reaches the history. That keeps each undo step matched to
    // one applied operation.
    session.history.push(std::move(planned.change), list);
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
    // Undo and redo take no operand. Each occurrence appends its own Edit, so "--undo --undo"
    // steps back twice.
    for (const Action action : {Action::Undo, Action::Redo}) {
        options.push_back(Option{action == Action::Undo ? "--undo" : "--redo", false,
                                 [&edits, action](const std::string&) -> Problem {
                                     Edit edit;
                                     edit.action = action;
                                     edits.push_back(std::move(edit));
                                     return std::nullopt;
                                 }});
    }
    // Each lambda captures a reference to an element of kOps, an array that lives for the whole
    // program.
    for (const OpName& name : kOps) {
        options.push_back(
            Option::parsed(std::string(name.option), [&edits, &name](const std::string& operand) -> Problem {
                Edit edit;
                edit.op = name.op;
                edit.action = name.action;
                if (auto problem = parseOperand(name, operand, edit))
                    return problem;
                edits.push_back(std::move(edit));
                return std::nullopt;
            }));
    }
    // The callbacks run while the arguments are parsed, so edits holds the operations in
    // command-line order.
    if (const Problem problem = args.parse(options, oneFile(fileName)))
        return usageError(streams, *problem, kUsage);
    if (!fileName)
        return usageError(streams, "edit needs a FILE", kUsage);
    if (edits.empty())
        return usageError(streams, "edit needs at least one OP", kUsage);

    CreatedList list;
    const FileResult result = readDocumentOperand(*fileName, streams.in, list);
    // Any result other than Done, including a partial read, stops the run before editing, so the
    // edits never apply to part of a document.
    if (result != FileResult::Done) {
        reportReadFailure(streams.err, *fileName, result);
        return kExitFailed;
    }
    Session session{list, {}, {}};
    for (const Edit& edit : edits) {
        if (auto refusal = apply(session, edit)) {
            streams.err << *refusal << '\n';
            return kExitFailed;
        }
    }

    // With no -o, or with "-o -", the document goes to standard output.
    if (!outName || *outName == "-") {
        if (!list.write(streams.out).good()) {
            streams.err << kErrorWritingFileText << '\n';
            return kExitFailed;
        }
        return kExitSuccess;
    }
    if (const FileResult saved = saveDocumentFile(list, portable::pathFromText(*outName)); saved != FileResult::Done) {
        reportSaveFailure(streams.err, *outName, saved);
        return kExitFailed;
    }
    return kExitSuccess;
}

} // namespace kestrel::cli
