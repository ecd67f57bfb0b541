#include "ui/AvailableTree.h"

#include "ui/AvailableTreeModel.h"
#include "ui/Platform.h"
#include "ui/WaitCursor.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <vector>

namespace kestrel::ui {

AvailableTree::AvailableTree(const TemplateDatabase& database, Platform& platform, QWidget* parent)
    : QTreeView(parent), model_(new AvailableTreeModel(database, this)), platform_(platform)
{
    setObjectName(QStringLiteral("AvailableTree"));
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(18, 12));
    setContextMenuPolicy(Qt::CustomContextMenu);
    setModel(model_);
    expand(model_->rootIndex());
    connect(this, &QTreeView::expanded, this, &AvailableTree::onExpandedOrCollapsed);
    connect(this, &QTreeView::collapsed, this, &AvailableTree::onExpandedOrCollapsed);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &AvailableTree::selectionStateChanged);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &AvailableTree::selectionStateChanged);
}

AvailableTree::~AvailableTree() = default;

void AvailableTree::onExpandedOrCollapsed(const QModelIndex& index)
{
    if (const auto nation = model_->nationAt(index))
        fillNation(*nation);
}

void AvailableTree::fillNation(NationId nation)
{
    for (const std::string& report : model_->fillNation(nation))
        platform_.messageBox(window(), report, "Internal Data Error", MessageButtons::Ok, MessageIcon::None);
}

void AvailableTree::refresh(MonthYear date)
{
    WaitCursor wait;
    const QModelIndex root = model_->rootIndex();
    std::vector<std::pair<NationId, bool>> nations;
    for (int row = 0; row < model_->rowCount(root); ++row) {
        const QModelIndex nationIndex = model_->index(row, 0, root);
        nations.emplace_back(*model_->nationAt(nationIndex), isExpanded(nationIndex));
    }
    // No item of the old date may outlive the change of date.
    for (const auto& [nation, expanded] : nations)
        model_->emptyNation(nation);
    model_->setDate(date);
    for (const auto& [nation, expanded] : nations) {
        if (expanded)
            fillNation(nation);
    }
    viewport()->update();
}

const UnitTemplate* AvailableTree::selectedTemplate() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? nullptr : model_->templateAt(selected.constFirst());
}

void AvailableTree::mousePressEvent(QMouseEvent* event)
{
    // A right click selects the item under the pointer, so that the context
    // menu that follows acts on it; on empty space the selection stays.
    if (event->button() == Qt::RightButton) {
        const QModelIndex under = indexAt(event->position().toPoint());
        if (under.isValid())
            setCurrentIndex(under);
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void AvailableTree::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTreeView::mouseReleaseEvent(event);
}

void AvailableTree::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Asterisk) {
        expand(currentIndex());
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

} // namespace kestrel::ui
