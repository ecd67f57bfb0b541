// Readers of the two template file formats: organization records of ".oob"
// files and scrambled platoon lines of ".obx" files.
#pragma once

#include "templates/EntryLine.h"
#include "templates/UnitTemplate.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrel {

class ErrorLog;
class TemplateDatabase;
class TextFile;

// The text with which the platoon files are scrambled, as the game ships them.
inline constexpr std::string_view kPlatoonKeyText = "Brackwater Kestrelmoor";

// The line reader of ".oob" files: the next line with its first bracket
// comment removed; lines that are blank only because of a comment are skipped.
// False, with an empty line, when the file is exhausted. Each line read adds 1
// to the line counter. A "[" without "]" is logged and cuts the line there.
bool readDataLine(TextFile& file, int& lineCounter, ErrorLog& log, std::string& line);

// Reads the next organization record of an ".oob" file into the template,
// whose level is the file's. Alternatives are resolved against what the
// database already holds, and the entries kept in its arena; tolerated
// problems go to the log. Returns the message of a body line that rejects the
// record, or nothing.
std::optional<std::string> readOrgRecord(TextFile& file, OrgTemplate& org, int& lineCounter, TemplateDatabase& database,
                                         ErrorLog& log);

// Buffers that reading many records in a row reuses, so that the record's
// entries, and each entry's alternatives, go to the database's arena at their
// exact size.
struct OrgRecordScratch {
    std::vector<SuborganizationEntry> entries;
    // The alternatives of the line being read as it writes them, then as
    // found, and for each whether its template's dates leave out the line's.
    std::vector<WrittenAlternative> written;
    std::vector<UnitAlternative> alternatives;
    std::vector<std::uint8_t> outOfRange;
    std::string line;
};

// readOrgRecord with buffers kept from one record to the next.
std::optional<std::string> readOrgRecord(TextFile& file, OrgTemplate& org, int& lineCounter, TemplateDatabase& database,
                                         ErrorLog& log, OrgRecordScratch& scratch);

// Reads one line of an ".obx" file, unscrambles it with the key text and fills
// the template. False only when no line could be read from the file.
bool readPlatoonRecord(TextFile& file, PlatoonTemplate& platoon, std::string_view keyText = kPlatoonKeyText);
// The same with a buffer for the line that reading many lines reuses, and
// the name kept in the arena, if any (else in the template).
bool readPlatoonRecord(TextFile& file, PlatoonTemplate& platoon, std::string_view keyText, std::string& buffer,
                       TemplateArena* names = nullptr);

// Fills a platoon template from one unscrambled platoon line; the name as in
// readPlatoonRecord.
void parsePlatoonLine(std::string_view line, PlatoonTemplate& platoon, TemplateArena* names = nullptr);

// Unscrambles one ".obx" line in place. The key is the line's length plus the
// sum of the key text's character codes.
void descrambleLine(std::string& text, std::string_view keyText = kPlatoonKeyText);
// The inverse of descrambleLine for lines of printable characters (32 to 126).
void scrambleLine(std::string& text, std::string_view keyText = kPlatoonKeyText);

} // namespace kestrel
