// The look that both trees share: labels are never cut short with an
// ellipsis, the tree scrolls sideways instead, and a label that runs past the
// tree's edge shows in full in a tooltip; the selection of a tree without the
// keyboard focus is drawn in the inactive colours, so that the tree the keys
// act on stands out.
#pragma once

#include <QObject>

class QTreeView;

namespace kestrel::ui {

class TreeLook : public QObject {
    Q_OBJECT

public:
    // Gives the tree this look; the look lives as long as the tree.
    static void apply(QTreeView& tree);

    // The label's text when the row's label runs past either side of the
    // tree's visible area; empty when it shows in full or at no row.
    static QString cutLabelAt(const QTreeView& tree, const QPoint& viewportPosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TreeLook(QTreeView& tree);

    QTreeView& tree_;
};

} // namespace kestrel::ui
