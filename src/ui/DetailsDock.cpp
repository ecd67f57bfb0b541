#include "ui/DetailsDock.h"

#include "ui/AvailableTree.h"
#include "ui/AvailableTreeModel.h"
#include "ui/CreatedTree.h"
#include "ui/dialogs/Latin1.h"

#include "builder/ItemDetails.h"

#include <QFontDatabase>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>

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
    // Each tree's selection replaces what the other one showed; so does a
    // click on a tree's row that is already selected.
    connect(availableTree_.selectionModel(), &QItemSelectionModel::currentChanged, this,
            &DetailsDock::showAvailableSelection);
    connect(createdTree_.selectionModel(), &QItemSelectionModel::currentChanged, this,
            &DetailsDock::showCreatedSelection);
    connect(&availableTree_, &QAbstractItemView::clicked, this, &DetailsDock::showAvailableSelection);
    connect(&createdTree_, &QAbstractItemView::clicked, this, &DetailsDock::showCreatedSelection);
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
    int longest = 0;
    for (const std::string& line : lines) {
        const QString shown = fromLatin1(line);
        longest = std::max(longest, view_->fontMetrics().horizontalAdvance(shown));
        text += shown + QLatin1Char('\n');
    }
    view_->setPlainText(text);
    widenFor(longest);
}

int DetailsDock::widthFor(int lineWidth) const
{
    // The text's margins, the view's frame and a vertical scroll bar.
    const int view = lineWidth + 2 * static_cast<int>(view_->document()->documentMargin()) + 2 * view_->frameWidth()
                     + view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return view + width() - view_->width();
}

// The panel grows (never shrinks, and to half the window at most) until its
// longest line fits, so that no line of the details needs sideways scrolling.
void DetailsDock::widenFor(int lineWidth)
{
    auto* window = qobject_cast<QMainWindow*>(parentWidget());
    if (window == nullptr || isHidden() || isFloating())
        return;
    const int wanted = std::min(widthFor(lineWidth), window->width() / 2);
    if (wanted > width())
        window->resizeDocks({this}, {wanted}, Qt::Horizontal);
}

void DetailsDock::showEvent(QShowEvent* event)
{
    QDockWidget::showEvent(event);
    // Shown for the first time: wide enough for what it already holds.
    int longest = 0;
    for (const QString& line : view_->toPlainText().split(QLatin1Char('\n')))
        longest = std::max(longest, view_->fontMetrics().horizontalAdvance(line));
    widenFor(longest);
}

} // namespace kestrel::ui
