// In-place renaming in the Created tree.
#pragma once

#include <QStyledItemDelegate>

namespace kestrel::ui {

// Gives the label editor the same limits as the description dialog: only
// text that a name in an organization file can hold can be typed.
class CreatedTreeDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace kestrel::ui
