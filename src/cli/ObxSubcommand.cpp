/*
 * Implements the obx subcommand, which converts a platoon file line by line between its scrambled
 * and its plain form. It uses a key text that -k can replace. The mode word must be the first
 * argument. The text comes from the named file, or from standard input when there is no name or
 * the name is "-", and each converted line is written followed by a newline.
 */
#include "cli/SubcommandArgs.h"
#include "cli/Subcommands.h"

#include "model/FileMessages.h"
#include "templates/RecordReaders.h"
#include "templates/TextFile.h"

#include <istream>
#include <iterator>
#include <ostream>

namespace kestrel::cli {

namespace {

constexpr const char* kUsage = "obx decode|encode [-k KEYTEXT] [FILE]";

} // namespace

int runObx(const std::vector<std::string>& argv, Streams streams)
{
    SubcommandArgs args(argv);
    if (args.empty())
        return usageError(streams, "obx needs decode or encode", kUsage);
    // The mode is taken before the options are parsed, so "obx -k X decode" treats "-k" as the
    // mode and fails.
    const std::string mode = args.next();
    if (mode != "decode" && mode != "encode")
        return usageError(streams, "unknown obx mode '" + mode + "'", kUsage);

    std::string keyText(kPlatoonKeyText);
    std::optional<std::string> fileName;
    if (const Problem problem = args.parse({Option::text("-k", keyText)}, oneFile(fileName)))
        return usageError(streams, *problem, kUsage);

    TextFile file;
    if (fileName && *fileName != "-") {
        if (!file.open(*fileName)) {
            streams.err << kUnableToOpenFileText << '\n';
            return kExitFailed;
        }
    } else {
        file = TextFile(std::string(std::istreambuf_iterator<char>(streams.in), std::istreambuf_iterator<char>()));
    }

    std::string_view raw;
    std::string line;
    while (file.readLine(raw)) {
        // The line is copied from the view into a string so that the conversion can change it in
        // place.
        line.assign(raw);
        if (mode == "decode")
            descrambleLine(line, keyText);
        else
            scrambleLine(line, keyText);
        streams.out << line << '\n';
    }
    // Lines converted before the failure have already been written to standard output.
    if (file.failed()) {
        streams.err << kErrorReadingFileText << '\n';
        return kExitFailed;
    }
    return kExitSuccess;
}

} // namespace kestrel::cli
