// Names in the document are Latin-1; every export writes UTF-8. These
// append a Latin-1 text to an output buffer converted and escaped for the
// format at hand.
#pragma once

#include <string>
#include <string_view>

namespace kestrel::chart {

// Converted only.
void appendUtf8(std::string& out, std::string_view latin1);
// For XML character data and attribute values: & < > " ' escaped, control
// characters that XML 1.0 does not allow replaced by U+FFFD.
void appendXml(std::string& out, std::string_view latin1);
// A JSON string with its quotes.
void appendJsonString(std::string& out, std::string_view latin1);
// A CSV field: quoted (quotes doubled) when it holds a comma, a quote, a line
// break or blanks at either end; as it is otherwise.
void appendCsvField(std::string& out, std::string_view latin1);

} // namespace kestrel::chart
