#include "ui/DetailsDock.h"

#include "ui/AvailableTree.h"
#include "ui/AvailableTreeModel.h"
#include "ui/CreatedTree.h"
#include "ui/dialogs/Latin1.h"

#include "builder/ItemDetails.h"

#include <QFontDatabase>
#include <QItemSelectionModel>
#include <QPlainTextEdit>

namespace kestrel::ui {

DetailsDock::DetailsDock(const TemplateDatabase& database, AvailableTree& availableTree, CreatedTree& createdTree,
                         QWidget* parent)
    : QDockWidget(QStringLiteral("Details"), parent),
      database_(database),
      availableTree_(availableTree),
      createdTree_(createdTree),
      view_(new QPlainTextEdit)
{
    setObjectName(QStringLiteral("DetailsDock"));
    view_->setReadOnly(true);
    view_->setLineWrapMode(QPlainTextEdit::NoWrap);
    view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setWidget(view_);
    toggleViewAction()->setText(QStringLiteral("&Details"));
    toggleViewAction()->setStatusTip(QStringLiteral("Show or hide the details of the selected item"));
    // Each tree's selection replaces what the other one showed.
    connect(availableTree_.selectionModel(), &QItemSelectionModel::currentChanged, this,
            &DetailsDock::showAvailableSelection);
    connect(createdTree_.selectionModel(), &QItemSelectionModel::currentChanged, this,
            &DetailsDock::showCreatedSelection);
}

QString DetailsDock::text() const
{
    return view_->toPlainText();
}

void DetailsDock::showAvailableSelection()
{
    const AvailableItem* item = availableTree_.treeModel().itemAt(availableTree_.currentIndex());
    show(item == nullptr ? std::vector<std::string>{}
                         : ItemDetails::ofAvailableItem(*item, availableTree_.treeModel().date()));
}

void DetailsDock::showCreatedSelection()
{
    const CreatedUnit* item = createdTree_.createdItemAt(createdTree_.currentIndex());
    show(item == nullptr ? std::vector<std::string>{} : ItemDetails::ofCreatedItem(database_, *item));
}

void DetailsDock::show(const std::vector<std::string>& lines)
{
    QString text;
    for (const std::string& line : lines)
        text += fromLatin1(line) + QLatin1Char('\n');
    view_->setPlainText(text);
}

} // namespace kestrel::ui
