/*
 * Creates the default editor and, when it is a line edit, names it "labelEditor" and gives it a
 * Latin1Validator owned by the line edit.
 */
#include "ui/CreatedTreeDelegate.h"

#include "ui/dialogs/Latin1.h"

#include <QLineEdit>

namespace kestrel::ui {

QWidget* CreatedTreeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setObjectName(QStringLiteral("labelEditor"));
        line->setValidator(new Latin1Validator(line));
    }
    return editor;
}

} // namespace kestrel::ui
