/*
 * A QLayout that keeps its items as slots of a kind and a fixed width and wraps them into rows at
 * separators. rowStarts decides where the rows begin for a width, and rowHeight gives each row the
 * height of its tallest item that isn't a separator. arrange walks the rows both to place the
 * items (setGeometry) and only to measure (heightForWidth), so placing and measuring follow one
 * rule. sizeHint is one row of all slots; minimumSize is as wide as the widest slot.
 */
#include "ui/ToolStripLayout.h"

#include <QWidget>

#include <algorithm>

namespace kestrel::ui {

namespace {

constexpr int kRowSpacing = 2;

} // namespace

ToolStripLayout::ToolStripLayout(QWidget* parent) : QLayout(parent)
{
    // Slots abut: their widths alone space them across, and kRowSpacing spaces the rows.
    setSpacing(0);
}

// The layout owns its items. They are deleted directly: a virtual call such
// as takeAt() here would not reach a subclass's version.
ToolStripLayout::~ToolStripLayout()
{
    // Deleting the QWidgetItems that addSlot made doesn't delete their widgets, which stay
    // children of the parent widget.
    for (const Slot& slot : slots_)
        delete slot.item;
    slots_.clear();
}

void ToolStripLayout::addSlot(QWidget* widget, SlotKind kind, int width)
{
    // addChildWidget makes the widget a child of the layout's widget before it gets its slot.
    addChildWidget(widget);
    slots_.push_back({new QWidgetItem(widget), kind, width});
    invalidate();
}

void ToolStripLayout::addItem(QLayoutItem* item)
{
    // Items added through the QLayout interface become Control slots as wide as their current size
    // hint.
    slots_.push_back({item, SlotKind::Control, item->sizeHint().width()});
    invalidate();
}

int ToolStripLayout::count() const
{
    return static_cast<int>(slots_.size());
}

QLayoutItem* ToolStripLayout::itemAt(int index) const
{
    return index >= 0 && index < count() ? slots_[static_cast<std::size_t>(index)].item : nullptr;
}

QLayoutItem* ToolStripLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem* item = slots_[static_cast<std::size_t>(index)].item;
    // The caller gets the item and owns it from here; only the slot is dropped.
    slots_.erase(slots_.begin() + index);
    invalidate();
    return item;
}

std::vector<int> ToolStripLayout::rowStarts(int width) const
{
    // The first row always starts at slot 0, even when there are no slots.
    std::vector<int> starts{0};
    const int n = count();
    int rowStart = 0;
    int lastSeparator = -1;
    int x = 0;
    int i = 0;
    while (i < n) {
        const Slot& slot = slots_[static_cast<std::size_t>(i)];
        const int right = x + slot.width;
        if (slot.kind == SlotKind::Separator)
            lastSeparator = i;
        // A wrap needs a separator in the current row and a slot after it. Example, width 100,
        // buttons 30 wide and a separator 4 wide: button 0..30, separator 30..34, button 34..64;
        // the next button's right edge 94 plus 15 is 109, which reaches 100, so a row starts at
        // the slot after the separator.
        if (right + slot.width / 2 >= width && lastSeparator >= rowStart && lastSeparator + 1 < n) {
            rowStart = lastSeparator + 1;
            starts.push_back(rowStart);
            lastSeparator = -1;
            x = 0;
            // The slots after the separator are walked again from x 0. Because lastSeparator is
            // reset, the new row can't wrap before it has a separator of its own, and rowStart
            // grows with each wrap, so the loop ends.
            i = rowStart;
            continue;
        }
        x = right;
        ++i;
    }
    return starts;
}

int ToolStripLayout::rowHeight(int first, int end) const
{
    int height = 0;
    for (int i = first; i < end; ++i) {
        const Slot& slot = slots_[static_cast<std::size_t>(i)];
        // Separators don't count towards the height; arrange stretches them to the row's height.
        if (slot.kind != SlotKind::Separator)
            height = std::max(height, slot.item->sizeHint().height());
    }
    return height;
}

int ToolStripLayout::arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    // Rows are computed for the width inside the margins.
    const std::vector<int> starts = rowStarts(area.width());
    int y = area.top();
    for (std::size_t row = 0; row < starts.size(); ++row) {
        const int first = starts[row];
        // A row ends where the next one begins; the last ends at count().
        const int end = row + 1 < starts.size() ? starts[row + 1] : count();
        const int height = rowHeight(first, end);
        int x = area.left();
        // Without apply this loop is skipped, and only the row heights add up.
        for (int i = first; apply && i < end; ++i) {
            const Slot& slot = slots_[static_cast<std::size_t>(i)];
            // A separator that ends a row has nothing to separate.
            if (slot.kind == SlotKind::Separator && i == end - 1 && end < count()) {
                if (QWidget* widget = slot.item->widget())
                    widget->setGeometry(QRect(x, y, 0, 0));
                continue;
            }
            // Other items keep their hint height, capped at the row height, and are centred: a
            // 16-high item in a 24-high row sits 4 pixels down.
            const int itemHeight = slot.kind == SlotKind::Separator ? height
                                                                    : std::min(height, slot.item->sizeHint().height());
            slot.item->setGeometry(QRect(x, y + (height - itemHeight) / 2, slot.width, itemHeight));
            x += slot.width;
        }
        // kRowSpacing goes between rows only, not after the last one.
        y += height + (row + 1 < starts.size() ? kRowSpacing : 0);
    }
    const QMargins margins = contentsMargins();
    // Rows of 24 and 20 with top and bottom margins of 1 give 24 + 2 + 20 + 1 + 1 = 48.
    return y - area.top() + margins.top() + margins.bottom();
}

void ToolStripLayout::setGeometry(const QRect& rect)
{
    // QLayout::setGeometry records the rect before the items are placed in it.
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int ToolStripLayout::heightForWidth(int width) const
{
    // Only the width of the rect matters; its zero height is never used.
    return arrange(QRect(0, 0, width, 0), false);
}

QSize ToolStripLayout::sizeHint() const
{
    int width = 0;
    for (const Slot& slot : slots_)
        width += slot.width;
    const QMargins margins = contentsMargins();
    // The preferred size is every slot in one row, at the height of the tallest item.
    return {width + margins.left() + margins.right(), rowHeight(0, count()) + margins.top() + margins.bottom()};
}

QSize ToolStripLayout::minimumSize() const
{
    int width = 0;
    for (const Slot& slot : slots_)
        width = std::max(width, slot.width);
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), rowHeight(0, count()) + margins.top() + margins.bottom()};
}

} // namespace kestrel::ui
