// The button rows of the two dialogs that the builder opens: OK (the default
// button) and Help, centred; under them the two ways out of the build.
#pragma once

#include "builder/BuildAnswer.h"

#include <functional>

class QDialog;
class QHBoxLayout;

namespace kestrel::ui {

// OK accepts the dialog; Help calls onHelp, when there is one.
QHBoxLayout* okHelpButtons(QDialog* dialog, std::function<void()> onHelp);

// The end codes of the two buttons that leave the build; OK and Escape keep
// QDialog's own.
inline constexpr int kChooseRestAutomaticallyResult = 2;
inline constexpr int kStopAddingResult = 3;

// "Choose the Rest Automatically" and "Stop Adding", centred; each closes the
// dialog with its end code. Neither is a default button: Enter stays OK.
QHBoxLayout* leaveBuildButtons(QDialog* dialog);

// How the build goes on after the dialog closed with the end code.
BuildFlow buildFlowAfter(int result);

} // namespace kestrel::ui
