/*
 * Builds the dialog that shows a suborganization entry's alternatives as a single-selection list.
 * The list sits under labels naming the organization and the entry, above the OK and Help buttons
 * and the buttons that leave the build. ask runs the dialog modally and turns the way it was
 * closed into a BuildFlow. Only when the build continues does it read the selected line into a
 * ChoiceAnswer.
 */
#include "ui/dialogs/ChoiceDialog.h"

#include "builder/ChoiceQuestion.h"
#include "templates/UnitTemplate.h"
#include "ui/dialogs/Latin1.h"
#include "ui/dialogs/OkHelpButtons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace kestrel::ui {

namespace {

QLabel* plainLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Plain text, so names are shown as written and are never read as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

ChoiceDialog::ChoiceDialog(QWidget* parent, const std::string& organization, const SuborganizationEntry& entry,
                           std::function<void()> onHelp)
    : QDialog(parent), list_(new QListWidget(this))
{
    setObjectName(QStringLiteral("ChoiceDialog"));
    setWindowTitle(QStringLiteral("Choice Dialog"));

    list_->setObjectName(QStringLiteral("choiceList"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    int total = 0;
    for (const UnitAlternative& alternative : entry.alternatives) {
        // An alternative without a template still gets an empty line, so row numbers stay equal to
        // alternative indexes.
        const std::string label =
            alternative.unitTemplate ? alternativeLabel(alternative.probability, *alternative.unitTemplate) : "";
        list_->addItem(fromLatin1(label));
        // Probabilities of 60 and 40 add up to 100 and preselect the first line; 60 and 30 add up
        // to 90 and leave none selected.
        total += alternative.probability;
    }
    if (total >= 100 && list_->count() > 0)
        list_->setCurrentRow(0);
    // Choosing a line with a double-click is the same as choosing it and OK.
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    QHBoxLayout* buttons = okHelpButtons(this, std::move(onHelp));
    QHBoxLayout* leaveButtons = leaveBuildButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(plainLabel(QStringLiteral("In: ") + fromLatin1(organization), QStringLiteral("inLabel"), this));
    layout->addWidget(
        plainLabel(QStringLiteral("Select: ") + fromLatin1(entry.label), QStringLiteral("selectLabel"), this));
    layout->addWidget(list_);
    layout->addLayout(buttons);
    layout->addLayout(leaveButtons);
}

int ChoiceDialog::selectedIndex() const
{
    // The current row alone is not a choice: the list makes its first line
    // current when it gets the focus without selecting it.
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? -1 : list_->row(selected.first());
}

ChoiceAnswer ChoiceDialog::ask(QWidget* parent, const std::string& organization, const SuborganizationEntry& entry,
                               std::function<void()> onHelp)
{
    ChoiceDialog dialog(parent, organization, entry, std::move(onHelp));
    switch (buildFlowAfter(dialog.exec())) {
    case BuildFlow::Stop: return ChoiceAnswer::stop();
    case BuildFlow::AutomaticForTheRest: return ChoiceAnswer::automaticForTheRest();
    case BuildFlow::Continue: break;
    }
    // Read after exec returns, while the dialog still exists on the stack.
    const int line = dialog.selectedIndex();
    // No selection gives an empty answer; otherwise the row is the alternative's index.
    return line < 0 ? ChoiceAnswer() : ChoiceAnswer(static_cast<std::size_t>(line));
}

} // namespace kestrel::ui
