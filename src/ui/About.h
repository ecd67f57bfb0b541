// The About box of the editor.
#pragma once

#include <QString>

class QWidget;

namespace kestrel::ui {

// "Kestrelmoor Organization Editor Version 1.02", a line feed, and our
// notice line.
QString aboutText();

// The About box: titled "About Kestrelmoor Organization Editor", the text
// above, an OK button and no icon.
void showAbout(QWidget* parent);

} // namespace kestrel::ui
