// The fields of one body line of an organization record, as the line writes
// them: its date range, whether the slot continues on the next line, the
// alternatives by type letter and reference number, and the label.
#pragma once

#include "templates/DomainCodes.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace kestrel {

// One alternative as written: its probability (100 when the line gives none),
// the level of its type prefix and its reference number.
struct WrittenAlternative {
    int probability = 100;
    UnitLevel level = 0;
    std::uint32_t number = 0;
};

struct EntryLineFields {
    MonthYear startDate = kDefaultStartDate;
    MonthYear endDate = kDefaultEndDate;
    bool promotion = false;
    // The rest of the line after the last alternative, its leading blanks
    // removed: a view into the line.
    std::string_view label;
};

// Reads a body line: the fields, and its alternatives appended to the list.
// Returns null, or the message of what is missing; the alternatives in front
// of a malformed one are appended all the same, so that their references can
// be checked first, as the file reads. "Invalid unit date range" comes with
// no alternative.
//
// Most lines are written plainly (decimal numbers without sign or leading
// zero, letters as type prefixes) and are read in one pass over the
// characters; any other line is read again field by field as FieldScanner
// reads numbers, which gives the same fields for a plain line.
const char* readEntryLine(std::string_view line, EntryLineFields& fields,
                          std::vector<WrittenAlternative>& alternatives);

// The two ways of reading, for the tests that hold them to the same result:
// the plain one is false, with the list as it was, for a line it does not read.
bool readPlainEntryLine(std::string_view line, EntryLineFields& fields, std::vector<WrittenAlternative>& alternatives);
const char* readEntryLineByFields(std::string_view line, EntryLineFields& fields,
                                  std::vector<WrittenAlternative>& alternatives);

} // namespace kestrel
