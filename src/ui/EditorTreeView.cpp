#include "ui/EditorTreeView.h"

#include <QMouseEvent>

namespace kestrel::ui {

EditorTreeView::EditorTreeView(QWidget* parent) : QTreeView(parent)
{
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(18, 12));
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void EditorTreeView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        const QModelIndex under = indexAt(event->position().toPoint());
        if (under.isValid())
            setCurrentIndex(under);
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

// The right button's release is the window's context menu's, never the
// view's (which would start a drag or change the selection again).
void EditorTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTreeView::mouseReleaseEvent(event);
}

} // namespace kestrel::ui
