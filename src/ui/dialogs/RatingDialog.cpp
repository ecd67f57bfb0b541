#include "ui/dialogs/RatingDialog.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kestrel::ui {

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

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addStretch();
    bottom->addWidget(cancel);
    bottom->addStretch();
    layout->addLayout(bottom);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    buttons_->button(std::clamp(value, 1, highest))->setChecked(true);

    // These two questions open at the upper-left corner of the owner's
    // client area rather than centred over it.
    if (parent)
        move(parent->mapToGlobal(QPoint(0, 0)));
}

int RatingDialog::value() const
{
    return buttons_->checkedId();
}

std::optional<int> RatingDialog::run()
{
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return value();
}

} // namespace kestrel::ui
