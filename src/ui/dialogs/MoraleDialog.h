// Asks for a new morale, 1 to 10.
#pragma once

#include "ui/dialogs/RatingDialog.h"

#include <optional>

namespace kestrel::ui {

class MoraleDialog : public RatingDialog {
    Q_OBJECT

public:
    MoraleDialog(QWidget* parent, int value);

    // The chosen morale after OK; nothing after Cancel. A current morale
    // outside 1..10 (files may hold any) opens with "1" or "10" turned on.
    static std::optional<int> ask(QWidget* parent, int value, const QRect& item = {});
};

} // namespace kestrel::ui
