// Properties of the template and document readers that must hold for every
// input. The unit tests check them on tables of cases; the fuzz targets of
// fuzz/ check them on whatever the fuzzer makes. Each returns an empty text
// when the property holds and a description of the difference otherwise.
#pragma once

#include "templates/FieldScanner.h"
#include "templates/RecordReaders.h"
#include "templates/TemplateDatabase.h"
#include "templates/TextFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::test {

// The file reader's lines and the stream reader's lines of the same text are
// the same.
inline std::string lineSplittersDisagree(const std::string& text)
{
    TextFile file(text);
    std::istringstream in(text);
    std::string_view fileLine;
    std::string streamLine;
    for (std::size_t n = 0;; ++n) {
        const bool fromFile = file.readLine(fileLine);
        const bool fromStream = readTextLine(in, streamLine);
        if (fromFile != fromStream)
            return "line " + std::to_string(n) + ": only one reader has it";
        if (!fromFile)
            return {};
        if (fileLine != streamLine)
            return "line " + std::to_string(n) + ": '" + std::string(fileLine) + "' against '" + streamLine + "'";
    }
}

// An integer field reads as the C library's strtoll with an automatic base
// reads it, held to the 32-bit range, and ends where strtoll ends.
inline std::string intFieldDisagreesWithStrtoll(const std::string& text)
{
    // strtoll stops at a NUL, the field reader does not; compare up to it.
    const std::string cText = text.substr(0, text.find('\0'));
    std::int32_t value = 0;
    std::size_t consumed = 0;
    const bool read = parseAutoBaseInt(cText, value, &consumed);
    char* end = nullptr;
    errno = 0;
    long long expected = std::strtoll(cText.c_str(), &end, 0);
    auto expectedEnd = static_cast<std::size_t>(end - cText.c_str());
    // "0x" without a hexadecimal digit is the number 0 followed by "x", as
    // the C standard reads it (glibc does); the Windows C library reads
    // nothing there, so its answer is put right here.
    if (expectedEnd == 0) {
        std::size_t at = 0;
        while (at < cText.size() && std::isspace(static_cast<unsigned char>(cText[at])) != 0)
            ++at;
        if (at < cText.size() && (cText[at] == '+' || cText[at] == '-'))
            ++at;
        if (at + 1 < cText.size() && cText[at] == '0' && (cText[at + 1] == 'x' || cText[at + 1] == 'X')) {
            expected = 0;
            expectedEnd = at + 1;
        }
    }
    if (read != (expectedEnd != 0))
        return "'" + cText + "': read " + std::to_string(read) + ", strtoll consumed " + std::to_string(expectedEnd);
    if (!read)
        return {};
    const long long clamped = std::clamp<long long>(expected, std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max());
    if (value != clamped || consumed != expectedEnd)
        return "'" + cText + "': " + std::to_string(value) + " up to " + std::to_string(consumed) + " against "
               + std::to_string(clamped) + " up to " + std::to_string(expectedEnd);
    return {};
}

// Scrambling a line and unscrambling it gives the line again, printable
// characters stay printable and the others stay as they are (lines without
// the code 127); for a line of printable characters, unscrambling and
// scrambling gives it again too.
inline std::string scramblingDoesNotRoundTrip(const std::string& line, std::string_view keyText)
{
    // Unscrambling changes the code 127, which scrambling leaves alone, so
    // lines holding it are left out of the first direction.
    if (line.find('\x7f') == std::string::npos) {
        std::string coded = line;
        scrambleLine(coded, keyText);
        for (std::size_t i = 0; i < coded.size(); ++i) {
            const bool wasPrintable = line[i] >= 32 && line[i] < 127;
            if (wasPrintable ? !(coded[i] >= 32 && coded[i] < 127) : coded[i] != line[i])
                return "character " + std::to_string(i) + " changed class";
        }
        std::string decoded = coded;
        descrambleLine(decoded, keyText);
        if (decoded != line)
            return "'" + line + "' came back as '" + decoded + "'";
    }
    bool printable = true;
    for (char c : line)
        printable = printable && c >= 32 && c < 127;
    if (printable) {
        std::string plain = line;
        descrambleLine(plain, keyText);
        scrambleLine(plain, keyText);
        if (plain != line)
            return "'" + line + "' unscrambled and scrambled gives '" + plain + "'";
    }
    return {};
}

// find gives, for every template's level and number, the first template in
// load order with them, as a plain search from the front would.
inline std::string findDisagreesWithFirstMatch(const TemplateDatabase& database)
{
    for (const auto& t : database) {
        const UnitTemplate* first = nullptr;
        for (const auto& candidate : database) {
            if (candidate->level == t->level && candidate->referenceNumber == t->referenceNumber) {
                first = candidate.get();
                break;
            }
        }
        if (database.find(t->level, t->referenceNumber) != first)
            return "level " + std::to_string(t->level) + " number " + std::to_string(t->referenceNumber);
    }
    return {};
}

} // namespace kestrel::test
