// Lays out the toolbar's slots in a row and, when the window is too narrow,
// wraps them into further rows at a separator, so that no control is hidden.
#pragma once

#include <QLayout>

#include <vector>

namespace kestrel::ui {

class ToolStripLayout : public QLayout {
public:
    enum class SlotKind { Button, Separator, Control };

    explicit ToolStripLayout(QWidget* parent = nullptr);
    ~ToolStripLayout() override;

    // Adds the widget as the next slot, `width` pixels wide.
    void addSlot(QWidget* widget, SlotKind kind, int width);

    // The first slot of every row for the given width. A slot whose right
    // edge plus half its width reaches the width starts a new row after the
    // last separator before it (or at it) in the same row; a row that has no
    // separator yet does not wrap.
    std::vector<int> rowStarts(int width) const;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return {}; }
    void setGeometry(const QRect& rect) override;

private:
    struct Slot {
        QLayoutItem* item;
        SlotKind kind;
        int width;
    };

    int rowHeight(int first, int end) const;
    // Places the slots in rect (when apply) and returns the height used.
    int arrange(const QRect& rect, bool apply) const;

    std::vector<Slot> slots_;
};

} // namespace kestrel::ui
