#include "ui/TreeLook.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>
#include <QTreeView>

namespace kestrel::ui {

namespace {

// How much of the selection colour stays in a tree without the focus.
constexpr float kInactiveShare = 0.35F;

QColor blend(const QColor& over, const QColor& under, float share)
{
    const auto mix = [share](float a, float b) { return (a * share) + (b * (1.0F - share)); };
    return QColor::fromRgbF(mix(over.redF(), under.redF()), mix(over.greenF(), under.greenF()),
                            mix(over.blueF(), under.blueF()));
}

} // namespace

TreeLook::TreeLook(QTreeView& tree) : QObject(&tree), tree_(tree) {}

void TreeLook::apply(QTreeView& tree)
{
    tree.setTextElideMode(Qt::ElideNone);
    tree.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    tree.header()->setStretchLastSection(false);
    // The column fits the rows in view only (the view measures again as
    // others scroll in): measuring a thousand rows of a large document on each
    // change would cost more than the change itself.
    tree.header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree.header()->setResizeContentsPrecision(0);

    QPalette palette = tree.palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     blend(palette.color(QPalette::Active, QPalette::Highlight),
                           palette.color(QPalette::Active, QPalette::Base), kInactiveShare));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Active, QPalette::Text));
    tree.setPalette(palette);

    auto* look = new TreeLook(tree);
    tree.installEventFilter(look);
    tree.viewport()->installEventFilter(look);
}

QString TreeLook::cutLabelAt(const QTreeView& tree, const QPoint& viewportPosition)
{
    const QModelIndex index = tree.indexAt(viewportPosition);
    if (!index.isValid())
        return {};
    const QRect cell = tree.visualRect(index);
    QStyleOptionViewItem option;
    option.initFrom(&tree);
    option.rect = cell;
    option.decorationSize = tree.iconSize();
    option.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    const int labelWidth = tree.itemDelegateForIndex(index)->sizeHint(option, index).width();
    if (cell.left() >= 0 && cell.left() + labelWidth <= tree.viewport()->width())
        return {};
    return index.data(Qt::DisplayRole).toString();
}

bool TreeLook::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // The selection changes its colours with the focus.
        if (watched == &tree_)
            tree_.viewport()->update();
        break;
    case QEvent::ToolTip:
        if (watched == tree_.viewport()) {
            const auto* help = static_cast<QHelpEvent*>(event);
            const QString label = cutLabelAt(tree_, help->pos());
            if (label.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), label, tree_.viewport());
            return true;
        }
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kestrel::ui
