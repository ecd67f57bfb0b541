/*
 * A RatingDialog with ten buttons; ask builds one and returns what run gives, opening beside the
 * item when a rectangle is passed.
 */
#include "ui/dialogs/MoraleDialog.h"

namespace kestrel::ui {

MoraleDialog::MoraleDialog(QWidget* parent, int value)
    : RatingDialog(parent, QStringLiteral("MoraleDialog"), QStringLiteral("Morale Dialog"),
                   QStringLiteral("Select new morale value"), 10, value)
{
}

std::optional<int> MoraleDialog::ask(QWidget* parent, int value, const QRect& item)
{
    MoraleDialog dialog(parent, value);
    return dialog.run(item);
}

} // namespace kestrel::ui
