#include "CreatedTree.h"

#include "Artwork.h"
#include "Latin1.h"

#include "model/CreatedList.h"
#include "model/CreatedOrg.h"
#include "templates/TemplateDatabase.h"

#include <QMouseEvent>
#include <QStandardItemModel>

#include <vector>

namespace kestrel::ui {

namespace {

constexpr int kCreatedItemRole = Qt::UserRole + 1;

QStandardItem* newItem(const std::string& text, const QIcon& image, const CreatedUnit* createdItem)
{
    auto* item = new QStandardItem(toQString(text));
    item->setIcon(image);
    item->setEditable(false);
    if (createdItem != nullptr)
        item->setData(QVariant::fromValue(reinterpret_cast<quintptr>(createdItem)), kCreatedItemRole);
    return item;
}

} // namespace

CreatedTree::CreatedTree(QWidget* parent) : QTreeView(parent), model_(new QStandardItemModel(this))
{
    images_.reserve(kImageCount);
    for (int i = 0; i < kImageCount; ++i)
        images_.push_back(treeImage(i));
    setObjectName(QStringLiteral("CreatedTree"));
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(18, 12));
    setContextMenuPolicy(Qt::CustomContextMenu);
    setModel(model_);
    expand(appendRoot()->index());
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &CreatedTree::selectionStateChanged);
    connect(model_, &QAbstractItemModel::modelReset, this, &CreatedTree::selectionStateChanged);
}

QStandardItem* CreatedTree::appendRoot()
{
    QStandardItem* root = newItem(kRootText, image(0), nullptr);
    QFont bold = root->font();
    bold.setBold(true);
    root->setFont(bold);
    model_->appendRow(root);
    return root;
}

void CreatedTree::rebuild(const CreatedList& document, const TemplateDatabase& database)
{
    model_->clear();
    QStandardItem* root = appendRoot();
    // Depth first with a stack of its own: documents may nest deeply.
    std::vector<std::pair<const CreatedUnit*, QStandardItem*>> stack;
    for (auto it = document.items.rbegin(); it != document.items.rend(); ++it)
        stack.emplace_back(it->get(), root);
    while (!stack.empty()) {
        const auto [created, parent] = stack.back();
        stack.pop_back();
        QStandardItem* item = newItem(created->name, image(created->nation() + 9), created);
        parent->appendRow(item);
        if (const CreatedOrg* org = created->asOrg()) {
            for (auto it = org->children.rbegin(); it != org->children.rend(); ++it)
                stack.emplace_back(it->get(), item);
        } else if (const UnitTemplate* t = database.find(0, created->referenceNumber)) {
            item->appendRow(newItem(t->name + " (" + std::to_string(created->morale) + ")", image(t->level + 1), created));
        }
    }
    expand(root->index());
    emit selectionStateChanged();
}

QIcon CreatedTree::image(int index) const
{
    return index >= 0 && index < static_cast<int>(images_.size()) ? images_[static_cast<std::size_t>(index)] : QIcon();
}

CreatedUnit* CreatedTree::createdItemAt(const QModelIndex& index) const
{
    return index.isValid() ? reinterpret_cast<CreatedUnit*>(index.data(kCreatedItemRole).value<quintptr>()) : nullptr;
}

CreatedUnit* CreatedTree::selectedCreatedItem() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return nullptr;
    CreatedUnit* item = createdItemAt(selected.constFirst());
    const QModelIndex parent = selected.constFirst().parent();
    if (item == nullptr || (parent.isValid() && createdItemAt(parent) == item))
        return nullptr;
    return item;
}

void CreatedTree::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void CreatedTree::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTreeView::mouseReleaseEvent(event);
}

} // namespace kestrel::ui
