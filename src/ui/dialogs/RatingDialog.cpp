/*
 * Implements the radio-button rating question and the helpers that place it. The constructor makes
 * one button per value, from highest down to 1, with each button's group id equal to its value, so
 * the group's checked id is the answer. It also moves the dialog to the owner's work-area corner.
 * run may then move it beside an item before exec, and the key handler lets a digit choose a
 * value.
 */
#include "ui/dialogs/RatingDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace kestrel::ui {

namespace {

// Room for the title bar's icon and buttons beside the title.
constexpr int kTitleBarExtra = 140;

} // namespace

QPoint workAreaCorner(const QWidget& owner)
{
    const QWidget* area = &owner;
    // Only a QMainWindow that has a central widget is looked into; the first QSplitter found under
    // that widget is used if there is one, else the central widget itself.
    if (const auto* window = qobject_cast<const QMainWindow*>(owner.window())) {
        if (const QWidget* central = window->centralWidget()) {
            const auto* splitter = central->findChild<const QSplitter*>();
            area = splitter != nullptr ? static_cast<const QWidget*>(splitter) : central;
        }
    }
    // Maps the area's origin to screen coordinates, the same space that move uses for a top-level
    // dialog.
    return area->mapToGlobal(QPoint(0, 0));
}

QPoint placeBeside(const QSize& dialog, const QRect& item, const QRect& screen)
{
    // QRect's bottom() is one pixel inside, hence the +1. Example: item bottom 800, dialog height
    // 200, screen bottom 899: 801 + 200 = 1001 > 900, so the dialog goes above, at item.top() -
    // 200.
    int top = item.bottom() + 1;
    if (top + dialog.height() > screen.bottom() + 1)
        top = item.top() - dialog.height();
    // The upper bound is never below the lower one, so std::clamp stays valid when the dialog is
    // wider than the screen, which pins it at the left edge. Example: screen 0 to 1919, dialog 400
    // wide, item left 1700: bound 1520, left 1520.
    const int left = std::clamp(item.left(), screen.left(),
                                std::max(screen.left(), screen.right() + 1 - dialog.width()));
    top = std::clamp(top, screen.top(), std::max(screen.top(), screen.bottom() + 1 - dialog.height()));
    return {left, top};
}

RatingDialog::RatingDialog(QWidget* parent, const QString& name, const QString& caption, const QString& prompt,
                           int highest, int value)
    : QDialog(parent), buttons_(new QButtonGroup(this))
{
    setObjectName(name);
    setWindowTitle(caption);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(prompt, this));

    auto* row = new QHBoxLayout;
    // Counting down puts the highest value on the left, and id n equals the caption n.
    for (int n = highest; n >= 1; --n) {
        auto* button = new QRadioButton(QString::number(n), this);
        button->setObjectName(QStringLiteral("value%1").arg(n));
        buttons_->addButton(button, n);
        row->addWidget(button);
    }
    layout->addLayout(row);

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = box->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    QPushButton* cancel = box->button(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    layout->addWidget(box);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Example: highest 5 and value 0 turn on "1", value 12 turns on "5". The group is exclusive,
    // so exactly one button stays on and value() has an answer after OK.
    buttons_->button(std::clamp(value, 1, highest))->setChecked(true);

    // Wide enough for the title besides the title bar's buttons.
    setMinimumWidth(std::max(minimumSizeHint().width(), fontMetrics().horizontalAdvance(caption) + kTitleBarExtra));

    // Without an item to open beside (see run), these two questions open at
    // the upper-left corner of the owner's work area, below its menu bar and
    // toolbar, rather than centred over it.
    if (parent)
        move(workAreaCorner(*parent));
}

int RatingDialog::value() const
{
    return buttons_->checkedId();
}

// The current value has the focus, so that the arrow keys choose from it.
void RatingDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QAbstractButton* current = buttons_->checkedButton())
        current->setFocus(Qt::OtherFocusReason);
}

void RatingDialog::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Only plain or keypad digits are taken; a digit with Shift, Ctrl or Alt goes to QDialog.
    if (key >= Qt::Key_0 && key <= Qt::Key_9 && (event->modifiers() & ~Qt::KeypadModifier) == 0) {
        const int digit = key - Qt::Key_0;
        // "0" stands for 10. A digit with no button, such as 7 or 0 in a row of five, falls
        // through to QDialog.
        if (QAbstractButton* button = buttons_->button(digit == 0 ? 10 : digit)) {
            button->setChecked(true);
            button->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

std::optional<int> RatingDialog::run(const QRect& item)
{
    if (!item.isNull()) {
        // Lays the dialog out first, so the size used for placement is its real size and not a
        // default.
        adjustSize();
        // The screen under the item's centre is used; if the item is on no screen, the parent's
        // screen or else the primary one. With no screen at all, the dialog keeps its corner
        // position.
        const QScreen* screen = QGuiApplication::screenAt(item.center());
        if (screen == nullptr)
            screen = parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (screen != nullptr)
            move(placeBeside(frameSize(), item, screen->availableGeometry()));
    }
    // Cancel, Escape and the close box all reject, and any result but Accepted gives no value.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return value();
}

} // namespace kestrel::ui
