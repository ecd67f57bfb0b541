#include "cli/SubcommandArgs.h"
#include "cli/Subcommands.h"

#include "model/CreatedList.h"
#include "model/FileMessages.h"

#include <ostream>

namespace kestrel::cli {

namespace {

constexpr const char* kUsage = "cat FILE";

} // namespace

int runCat(const std::vector<std::string>& argv, Streams streams)
{
    SubcommandArgs args(argv);
    std::optional<std::string> fileName;
    if (const Problem problem = args.parse({}, oneFile(fileName)))
        return usageError(streams, *problem, kUsage);
    if (!fileName)
        return usageError(streams, "cat needs a FILE", kUsage);

    CreatedList list;
    const FileResult result = readDocumentOperand(*fileName, streams.in, list);
    if (result != FileResult::Done && result != FileResult::Failed) {
        reportReadFailure(streams.err, *fileName, result);
        return kExitFailed;
    }
    // After a failed read the document keeps what was read before the broken
    // record, as the editor would show and save it.
    if (!list.write(streams.out).good()) {
        streams.err << kErrorWritingFileText << '\n';
        return kExitFailed;
    }
    if (result == FileResult::Failed) {
        reportReadFailure(streams.err, *fileName, result);
        return kExitFailed;
    }
    return kExitSuccess;
}

} // namespace kestrel::cli
