// Asks for a leader's new command rating within its group of five, 1 to 5.
#pragma once

#include "ui/dialogs/RatingDialog.h"

#include <optional>

namespace kestrel::ui {

class CommandDialog : public RatingDialog {
    Q_OBJECT

public:
    CommandDialog(QWidget* parent, int value);

    // The chosen rating after OK; nothing after Cancel. A current rating of
    // 0 (a reference number ending in 00) opens with "1" turned on.
    static std::optional<int> ask(QWidget* parent, int value, const QRect& item = {});
};

} // namespace kestrel::ui
