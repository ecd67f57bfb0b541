/*
 * Builds the toolbar from the add and edit command lists of CommandActions, with a separator after
 * each group, then a month and a year DateSelector, each placed in a ToolStripLayout slot with its
 * fixed width so that the layout can wrap the slots into rows. The selectors start at the default
 * filter date. They report only entries the user activates, through monthChosen and yearChosen, so
 * showMonth and showYear, which set the entry from code, emit nothing. DateSelector keeps wheel
 * turns and typed letters from changing the closed selector and opens its list for the stepping
 * keys.
 */
#include "ui/CommandToolBar.h"

#include "ui/CommandActions.h"
#include "ui/ToolStripLayout.h"

#include "templates/DomainCodes.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>

namespace kestrel::ui {

namespace {

// Buttons are a fixed 24 by 23 pixels with 17-pixel images; the same width is handed to the layout
// as the button's slot width.
constexpr int kButtonWidth = 24;
constexpr int kButtonHeight = 23;
constexpr int kImageSize = 17;
constexpr int kSeparatorWidth = 8;
// Fixed widths of the two selectors, also handed to the layout as their slot widths.
constexpr int kMonthWidth = 100;
constexpr int kYearWidth = 60;

// A sunken vertical line between groups, owned by the given parent.
QWidget* separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

void DateSelector::wheelEvent(QWheelEvent* event)
{
    // Ignored, so a wheel turn never changes the entry; the event goes on to the parent widget
    // instead.
    event->ignore();
}

void DateSelector::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        // Only plain or keypad presses open the list; with any other modifier the key falls
        // through to QComboBox's own handling.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            showPopup();
            event->accept();
            return;
        }
        break;
    default:
        // Typing would jump to a matching entry of the closed selector.
        if (event->key() != Qt::Key_Space && !event->text().isEmpty() && event->text().at(0).isPrint()) {
            // Ignoring the key keeps it from QComboBox's search for a matching entry; Space is
            // excluded and reaches QComboBox below.
            event->ignore();
            return;
        }
        break;
    }
    // Everything not handled above, including Space and modified stepping keys, gets QComboBox's
    // own handling.
    QComboBox::keyPressEvent(event);
}

CommandToolBar::CommandToolBar(const CommandActions& actions, QWidget* parent)
    : QWidget(parent), layout_(new ToolStripLayout(this))
{
    setObjectName(QStringLiteral("ToolBar"));
    // rowCount subtracts the left and right margins from the width before asking the layout for
    // rows.
    layout_->setContentsMargins(2, 2, 2, 4);
    // Each button shows its action by default, so its icon, tip, enabled state and triggering
    // follow the action; NoFocus keeps a click from taking keyboard focus.
    const auto addButton = [&](CommandId id) {
        auto* button = new QToolButton(this);
        button->setDefaultAction(actions.action(id));
        button->setAutoRaise(true);
        button->setIconSize(QSize(kImageSize, kImageSize));
        button->setFixedSize(kButtonWidth, kButtonHeight);
        button->setFocusPolicy(Qt::NoFocus);
        layout_->addSlot(button, ToolStripLayout::SlotKind::Button, kButtonWidth);
    };
    const auto addSeparator = [&] {
        layout_->addSlot(separator(this), ToolStripLayout::SlotKind::Separator, kSeparatorWidth);
    };

    for (CommandId id : kAddCommands)
        addButton(id);
    addSeparator();
    for (CommandId id : kEditCommands)
        addButton(id);
    addSeparator();

    monthCombo_ = new DateSelector(this);
    // StrongFocus lets the selector take focus by tab and by click, so DateSelector's key handling
    // can apply.
    monthCombo_->setFocusPolicy(Qt::StrongFocus);
    monthCombo_->setObjectName(QStringLiteral("MonthCombo"));
    // Entry n - 1 holds month n, which showMonth relies on.
    for (int month = 1; month <= 12; ++month)
        monthCombo_->addItem(QString::fromLatin1(monthName(month)));
    monthCombo_->setMaxVisibleItems(12);
    monthCombo_->setFixedWidth(kMonthWidth);
    monthCombo_->setStatusTip(QStringLiteral("Select month to filter data"));
    monthCombo_->setToolTip(QStringLiteral("Month Filter"));
    layout_->addSlot(monthCombo_, ToolStripLayout::SlotKind::Control, kMonthWidth);
    addSeparator();

    yearCombo_ = new DateSelector(this);
    yearCombo_->setFocusPolicy(Qt::StrongFocus);
    yearCombo_->setObjectName(QStringLiteral("YearCombo"));
    // Entries follow filterYearText's positions, and showYear matches those positions against
    // kFilterYears.
    for (int position = 0; position < kFilterYearCount; ++position)
        yearCombo_->addItem(QString::fromLatin1(filterYearText(position)));
    yearCombo_->setMaxVisibleItems(kFilterYearCount);
    yearCombo_->setFixedWidth(kYearWidth);
    yearCombo_->setStatusTip(QStringLiteral("Select year to filter data"));
    yearCombo_->setToolTip(QStringLiteral("Year Filter"));
    layout_->addSlot(yearCombo_, ToolStripLayout::SlotKind::Control, kYearWidth);

    // Done before the connections, and through setCurrentIndex, which does not emit activated, so
    // no chosen signal fires at start.
    showMonth(kDefaultFilterDate.month);
    showYear(kDefaultFilterDate.year);
    connect(monthCombo_, &QComboBox::activated, this, &CommandToolBar::monthChosen);
    connect(yearCombo_, &QComboBox::activated, this, &CommandToolBar::yearChosen);
}

void CommandToolBar::showMonth(int month)
{
    // For example month 3 selects entry 2; month 0 or 13 gives index -1, an empty selector.
    monthCombo_->setCurrentIndex(month >= 1 && month <= 12 ? month - 1 : -1);
}

void CommandToolBar::showYear(int year)
{
    // The last matching position wins; without a match position 0 stays, so an unknown year shows
    // the first entry.
    int position = 0;
    for (int i = 0; i < kFilterYearCount; ++i) {
        if (kFilterYears[i] == year)
            position = i;
    }
    yearCombo_->setCurrentIndex(position);
}

int CommandToolBar::rowCount() const
{
    const QMargins margins = layout_->contentsMargins();
    // The layout returns the start of each row for the usable width, so the number of starts is
    // the number of rows.
    return static_cast<int>(layout_->rowStarts(width() - margins.left() - margins.right()).size());
}

void CommandToolBar::paintEvent(QPaintEvent*)
{
    // The border below the toolbar.
    QPainter painter(this);
    // Drawn on the last pixel row, across the full width, in the palette's Mid colour.
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

} // namespace kestrel::ui
