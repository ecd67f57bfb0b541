// The button row of the two dialogs that the builder opens: OK (the default
// button) and Help, centred.
#pragma once

#include <functional>

class QDialog;
class QHBoxLayout;

namespace kestrel::ui {

// OK accepts the dialog; Help calls onHelp, when there is one.
QHBoxLayout* okHelpButtons(QDialog* dialog, std::function<void()> onHelp);

} // namespace kestrel::ui
