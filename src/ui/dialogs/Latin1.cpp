/*
 * Implements the printable Latin-1 check and the validator that the dialogs' line edits use.
 */
#include "ui/dialogs/Latin1.h"

namespace kestrel::ui {

bool isPrintableLatin1(const QString& text)
{
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        // Refuses C0 controls, DEL, C1 controls 0x7f to 0x9f and anything above 0xff; for example
        // U+00E9 passes and U+0100 fails.
        if (code < 0x20 || (code >= 0x7f && code < 0xa0) || code > 0xff)
            return false;
    }
    return true;
}

QValidator::State Latin1Validator::validate(QString& input, int&) const
{
    // Never Intermediate, so Qt drops any edit that would add a refused character; empty text is
    // Acceptable.
    return isPrintableLatin1(input) ? Acceptable : Invalid;
}

} // namespace kestrel::ui
