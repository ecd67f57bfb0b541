/*
 * Asks for a new command value through RatingDialog with this dialog's names, its prompt, 5 and
 * the current value; ask runs it with the item's rectangle.
 */
#include "ui/dialogs/CommandDialog.h"

namespace kestrel::ui {

CommandDialog::CommandDialog(QWidget* parent, int value)
    : RatingDialog(parent, QStringLiteral("CommandDialog"), QStringLiteral("Command Dialog"),
                   QStringLiteral("Select new command value"), 5, value)
{
}

std::optional<int> CommandDialog::ask(QWidget* parent, int value, const QRect& item)
{
    CommandDialog dialog(parent, value);
    return dialog.run(item);
}

} // namespace kestrel::ui
