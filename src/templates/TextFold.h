// Case- and accent-insensitive matching of the files' Latin-1 texts.
#pragma once

#include <string>
#include <string_view>

namespace kestrel {

// The text folded for matching: ASCII letters in lower case, the accented
// Latin-1 letters as their plain letters ("É" and "é" as "e", "Æ" as "ae",
// "ß" as "ss"), every other byte as it is. Appends to `out`.
void foldText(std::string_view latin1, std::string& out);
std::string foldText(std::string_view latin1);

// Whether the text contains the needle, which is folded already.
// `scratch` is working space, so that a caller testing many texts in turn
// allocates nothing.
bool containsFolded(std::string_view latin1, std::string_view foldedNeedle, std::string& scratch);

// A command-line text given in UTF-8 as the files' Latin-1: each character up
// to U+00FF becomes its byte. A text that is not UTF-8, or has characters
// beyond Latin-1, is given back as it is.
std::string latin1FromUtf8(std::string_view text);

} // namespace kestrel
