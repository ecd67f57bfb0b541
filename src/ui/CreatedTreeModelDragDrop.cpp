// Moving created items by drag and drop within the Created tree.
#include "ui/CreatedTreeModel.h"

#include "model/CreatedList.h"
#include "model/CreatedOrg.h"
#include "model/DocumentChange.h"

#include <QMimeData>

#include <sstream>

namespace kestrel::ui {

namespace {

// The dragged item's address with the model's, so that only a drag that
// started in this model is taken.
QByteArray encodeDrag(const void* model, const CreatedUnit* item)
{
    std::ostringstream text;
    text << reinterpret_cast<quintptr>(model) << ' ' << reinterpret_cast<quintptr>(item);
    return QByteArray::fromStdString(text.str());
}

} // namespace

QStringList CreatedTreeModel::mimeTypes() const
{
    return {QString::fromLatin1(kDragMimeType)};
}

QMimeData* CreatedTreeModel::mimeData(const QModelIndexList& indexes) const
{
    for (const QModelIndex& index : indexes) {
        if (isCreatedItem(index)) {
            auto* data = new QMimeData;
            data->setData(QString::fromLatin1(kDragMimeType), encodeDrag(this, itemAt(index)));
            return data;
        }
    }
    return nullptr;
}

std::unique_ptr<DocumentChange> CreatedTreeModel::planDrop(const QMimeData* data, int row,
                                                           const QModelIndex& parent) const
{
    if (data == nullptr || !data->hasFormat(QString::fromLatin1(kDragMimeType)))
        return nullptr;
    std::istringstream text(data->data(QString::fromLatin1(kDragMimeType)).toStdString());
    quintptr model = 0;
    quintptr address = 0;
    if (!(text >> model >> address) || model != reinterpret_cast<quintptr>(this))
        return nullptr;
    // The item must still be shown: the address is only trusted once found.
    auto* item = reinterpret_cast<CreatedUnit*>(address);
    const QModelIndex itemIndex = indexOf(item);
    if (!itemIndex.isValid() || itemAt(itemIndex) != item)
        return nullptr;

    // The list that the drop goes into: the top level for the root (or below
    // every row), an organization's children for the organization.
    CreatedOrg* list = nullptr;
    if (parent.isValid() && parent.internalId() != 0) {
        if (!isCreatedItem(parent) || !itemAt(parent)->isOrg())
            return nullptr;
        list = itemAt(parent)->asOrg();
    } else if (!parent.isValid()) {
        row = -1;
    }
    const std::size_t size = list != nullptr ? list->children().size() : document_.items().size();
    std::size_t position = row < 0 ? size : std::min(static_cast<std::size_t>(row), size);
    // The views count a place in the list before the move; the document the
    // place the item has after it.
    if (item->parent() == list) {
        const std::size_t from = static_cast<std::size_t>(itemIndex.row());
        if (from < position)
            --position;
    } else if (position > size) {
        position = size;
    }
    return planRelocate(document_, *item, TreePlace{list, position}, "Drag and Drop").change;
}

bool CreatedTreeModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int /*column*/,
                                       const QModelIndex& parent) const
{
    return action == Qt::MoveAction && planDrop(data, row, parent) != nullptr;
}

bool CreatedTreeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int /*column*/,
                                    const QModelIndex& parent)
{
    if (action != Qt::MoveAction)
        return false;
    std::unique_ptr<DocumentChange> change = planDrop(data, row, parent);
    if (!change)
        return false;
    perform(std::move(change));
    return true;
}

} // namespace kestrel::ui
