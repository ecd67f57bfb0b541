#include "ui/ToolStripLayout.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace kestrel::ui {
namespace {

// The toolbar's slots: two buttons, a separator, ten buttons, a separator,
// the month selector, a separator, the year selector.
class ToolStripLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        layout = new ToolStripLayout(&strip);
        layout->setContentsMargins(0, 0, 0, 0);
        const auto add = [&](ToolStripLayout::SlotKind kind, int width) {
            auto* widget = new QWidget(&strip);
            if (kind != ToolStripLayout::SlotKind::Separator)
                widget->setFixedSize(width, 22);
            layout->addSlot(widget, kind, width);
        };
        using Kind = ToolStripLayout::SlotKind;
        add(Kind::Button, 24);
        add(Kind::Button, 24);
        add(Kind::Separator, 8);
        for (int i = 0; i < 10; ++i)
            add(Kind::Button, 24);
        add(Kind::Separator, 8);
        add(Kind::Control, 100);
        add(Kind::Separator, 8);
        add(Kind::Control, 60);
    }

    QWidget strip;
    ToolStripLayout* layout = nullptr;
};

TEST_F(ToolStripLayoutTest, WrapsAtTheLastSeparatorBeforeTheSlotThatNoLongerFits)
{
    struct Case {
        int width;
        std::vector<int> rowStarts;
    };
    // One row is 24 * 12 + 8 * 3 + 160 = 472 pixels; a slot wraps when its
    // right edge plus half its width reaches the width.
    const Case cases[] = {
        {600, {0}},
        // The year selector (right 472, half 30) no longer fits.
        {502, {0, 16}},
        {503, {0}},
        // The month selector (right 404, half 50) no longer fits.
        {440, {0, 14}},
        // Buttons near the end of the second group no longer fit.
        {250, {0, 3, 14}},
        // Nothing fits: a row with no separator yet cannot wrap.
        {20, {0, 3, 14, 16}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layout->rowStarts(c.width), c.rowStarts) << c.width;
}

TEST_F(ToolStripLayoutTest, RowsStackAndHeightFollowsTheWidth)
{
    EXPECT_EQ(layout->heightForWidth(600), 22);
    EXPECT_EQ(layout->heightForWidth(250), 22 * 3 + 2 * 2);
    layout->setGeometry(QRect(0, 0, 250, layout->heightForWidth(250)));
    const QWidget* year = qobject_cast<QWidget*>(layout->itemAt(16)->widget());
    EXPECT_EQ(year->geometry(), QRect(108, 48, 60, 22));
    // The separator that ends the first row is not drawn.
    EXPECT_EQ(layout->itemAt(2)->widget()->height(), 0);
}

} // namespace
} // namespace kestrel::ui
