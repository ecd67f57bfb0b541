// The line readers of the template files: the file reader and the stream
// reader agree, integer fields read as strtoll reads them, scrambling and
// unscrambling undo each other, and the ".oob" and ".obx" line readers take
// any text.
#include "FuzzSupport.h"

#include "support/ReaderProperties.h"

#include "templates/ErrorLog.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <sstream>

using namespace kestrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string whole(reinterpret_cast<const char*>(data), size);
    fuzz::check(test::lineSplittersDisagree(whole), "line readers agree");

    FuzzedDataProvider input(data, size);
    const std::string keyText = input.ConsumeRandomLengthString(40);
    const std::string text = input.ConsumeRemainingBytesAsString();
    fuzz::check(test::intFieldDisagreesWithStrtoll(text), "integer field as strtoll");

    TextFile lines(text);
    std::string_view line;
    while (lines.readLine(line)) {
        fuzz::check(test::scramblingDoesNotRoundTrip(std::string(line), keyText), "scrambling round trip");
        fuzz::check(test::intFieldDisagreesWithStrtoll(std::string(line)), "integer field as strtoll");
    }

    std::ostringstream sink;
    ErrorLog log(sink);
    TextFile dataLines(text);
    int lineCounter = 0;
    std::string dataLine;
    while (readDataLine(dataLines, lineCounter, log, dataLine)) {
    }

    TextFile platoonLines(text);
    PlatoonTemplate platoon;
    std::string buffer;
    while (readPlatoonRecord(platoonLines, platoon, keyText, buffer)) {
    }
    return 0;
}
