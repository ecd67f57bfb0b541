/*
 * Rebuilds targets_ through jumpTargets on each edit of the text box and lists them in the same
 * order, so list row i is targets_[i]. Enter or an activated row closes the dialog and hands that
 * target to the jump callback. Arrow and page keys typed in the box move the list's row instead.
 */
#include "ui/JumpDialog.h"

#include "ui/dialogs/Latin1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace kestrel::ui {

JumpDialog::JumpDialog(std::function<const TemplateSearch&()> templates, const CreatedList& document,
                       std::function<void(const JumpTarget&)> jump, QWidget* parent)
    : QDialog(parent),
      templates_(std::move(templates)),
      document_(document),
      jump_(std::move(jump)),
      text_(new QLineEdit),
      list_(new QListWidget)
{
    setObjectName(QStringLiteral("JumpDialog"));
    setWindowTitle(QStringLiteral("Jump to"));
    text_->setPlaceholderText(QStringLiteral("Name, reference or serial number"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(list_, 1);
    resize(520, 360);
    connect(text_, &QLineEdit::textChanged, this, &JumpDialog::refill);
    connect(text_, &QLineEdit::returnPressed, this, &JumpDialog::accept);
    connect(list_, &QListWidget::itemActivated, this, &JumpDialog::accept);
    text_->installEventFilter(this);
}

void JumpDialog::start()
{
    text_->clear();
    // Called even though clear() may already refill: clearing an already empty box emits no
    // textChanged, and the list must still reflect the templates and document as they are now.
    refill();
    show();
    raise();
    activateWindow();
    text_->setFocus(Qt::ShortcutFocusReason);
}

void JumpDialog::refill()
{
    targets_ = jumpTargets(templates_(), document_, toLatin1(text_->text()), kLimit);
    list_->clear();
    for (const JumpTarget& target : targets_)
        list_->addItem(fromLatin1(target.text));
    if (list_->count() > 0)
        list_->setCurrentRow(0);
}

void JumpDialog::accept()
{
    // No current row (-1) counts as row 0.
    const int row = list_->currentRow() < 0 ? 0 : list_->currentRow();
    // With nothing listed the dialog stays open.
    if (row >= static_cast<int>(targets_.size()))
        return;
    const JumpTarget target = targets_[static_cast<std::size_t>(row)];
    QDialog::accept();
    jump_(target);
}

// Up and down in the text box move through the list.
bool JumpDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == text_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            // The same key event goes to the list and moves its current row, and returning true
            // keeps it from the line edit, so the focus stays in the text box.
            QApplication::sendEvent(list_, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kestrel::ui
