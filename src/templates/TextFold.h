// Case- and accent-insensitive matching of the files' Latin-1 texts, and the
// texts the user types.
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

// The text without the blanks and tabs at its ends: what a typed number or
// answer is read from.
std::string_view trimmed(std::string_view text);

// A text the user typed (a command line, an answer on standard input) as the
// files' Latin-1. Valid UTF-8 has each character up to U+00FF turned into its
// byte; a character beyond that is named in `unwritable` ("\u20AC" shown as
// "'€' (U+20AC)") and the text is not usable. A text that is not valid UTF-8
// is taken as Latin-1 bytes as it is, so that scripts that pass Latin-1 keep
// working.
struct UserText {
    std::string latin1;
    // Empty when every character fits.
    std::string unwritable;
};
UserText latin1FromUserText(std::string_view text);

} // namespace kestrel
