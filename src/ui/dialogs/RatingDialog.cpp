#include "ui/dialogs/RatingDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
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
    if (const auto* window = qobject_cast<const QMainWindow*>(owner.window())) {
        if (const QWidget* central = window->centralWidget()) {
            const auto* splitter = central->findChild<const QSplitter*>();
            area = splitter != nullptr ? static_cast<const QWidget*>(splitter) : central;
        }
    }
    return area->mapToGlobal(QPoint(0, 0));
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

    buttons_->button(std::clamp(value, 1, highest))->setChecked(true);

    // Wide enough for the title besides the title bar's buttons.
    setMinimumWidth(std::max(minimumSizeHint().width(), fontMetrics().horizontalAdvance(caption) + kTitleBarExtra));

    // These two questions open at the upper-left corner of the owner's work
    // area, below its menu bar and toolbar, rather than centred over it.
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

std::optional<int> RatingDialog::run()
{
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return value();
}

} // namespace kestrel::ui
