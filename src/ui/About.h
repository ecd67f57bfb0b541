// The About box of the editor.
#pragma once

#include <QString>

class QWidget;

namespace kestrel::ui {

class Platform;

inline constexpr const char* kAboutTitle = "About Kestrelmoor Organization Editor";

// "Kestrelmoor Organization Editor Version 1.02", a line feed, and our
// notice line.
QString aboutText();

// The About box over the owner: titled "About Kestrelmoor Organization
// Editor", the text above, an OK button and no icon.
void showAbout(Platform& platform, QWidget* owner);

} // namespace kestrel::ui
