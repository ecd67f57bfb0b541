// What the Available and the Created tree do alike: a label column without a
// header, rows of one height, one selected row, icons of 18 by 12 pixels, a
// context menu that the window supplies (customContextMenuRequested), and a
// right click that first selects the row under the pointer, so that the menu
// acts on it (on empty space the selection stays). Their shared look is
// TreeLook's.
#pragma once

#include <QTreeView>

namespace kestrel::ui {

class EditorTreeView : public QTreeView {
    Q_OBJECT

public:
    explicit EditorTreeView(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace kestrel::ui
