// Moving created items by drag and drop within the Created tree, and adding
// templates dropped from the Available tree.
#include "ui/CreatedTreeModel.h"

#include "ui/AvailableTreeModel.h"

#include "model/CreatedList.h"
#include "model/CreatedOrg.h"
#include "model/DocumentChange.h"
#include "templates/DomainCodes.h"
#include "templates/TemplateDatabase.h"

#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace kestrel::ui {

namespace {

// The dragged item as the rows from the top level down to it, after the
// model's address, so that only a drag that started in this model is taken.
QByteArray encodeDrag(const void* model, const QModelIndex& index)
{
    std::vector<int> rows;
    for (QModelIndex at = index; at.isValid() && at.internalId() != 0; at = at.parent())
        rows.push_back(at.row());
    std::ostringstream text;
    text << model;
    std::reverse(rows.begin(), rows.end());
    for (const int row : rows)
        text << ' ' << row;
    return QByteArray::fromStdString(text.str());
}

} // namespace

QStringList CreatedTreeModel::mimeTypes() const
{
    return {QString::fromLatin1(kDragMimeType), QString::fromLatin1(AvailableTreeModel::kTemplateMimeType)};
}

QMimeData* CreatedTreeModel::mimeData(const QModelIndexList& indexes) const
{
    for (const QModelIndex& index : indexes) {
        if (isCreatedItem(index)) {
            auto* data = new QMimeData;
            data->setData(QString::fromLatin1(kDragMimeType), encodeDrag(this, index));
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
    std::string model;
    std::ostringstream self;
    self << static_cast<const void*>(this);
    if (!(text >> model) || model != self.str())
        return nullptr;
    // The rows lead from the root to the dragged item.
    QModelIndex itemIndex = rootIndex();
    for (int step = 0; text >> step;) {
        if (step < 0 || step >= rowCount(itemIndex))
            return nullptr;
        itemIndex = index(step, 0, itemIndex);
    }
    if (!isCreatedItem(itemIndex))
        return nullptr;
    CreatedUnit* item = itemAt(itemIndex);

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
        const auto from = static_cast<std::size_t>(itemIndex.row());
        if (from < position)
            --position;
    } else if (position > size) {
        position = size;
    }
    return planRelocate(document_, *item, TreePlace{list, position}, "Drag and Drop").change;
}

const UnitTemplate* CreatedTreeModel::droppedTemplate(const QMimeData* data) const
{
    const QString type = QString::fromLatin1(AvailableTreeModel::kTemplateMimeType);
    if (data == nullptr || !data->hasFormat(type))
        return nullptr;
    std::istringstream text(data->data(type).toStdString());
    char letter = 0;
    std::uint32_t referenceNumber = 0;
    if (!(text >> letter >> referenceNumber))
        return nullptr;
    return templates_.find(levelOfLetter(letter), referenceNumber);
}

std::optional<TreePlace> CreatedTreeModel::templatePlace(const UnitTemplate& unitTemplate, int row,
                                                         const QModelIndex& parent) const
{
    // Below every row, or on the root: the end of the top level.
    if (!parent.isValid())
        return TreePlace{nullptr, document_.items().size()};
    CreatedOrg* list = nullptr;
    if (parent.internalId() != 0) {
        if (!isCreatedItem(parent) || !itemAt(parent)->isOrg())
            return std::nullopt;
        list = itemAt(parent)->asOrg();
        if (!canHold(list, unitTemplate))
            return std::nullopt;
    }
    const std::size_t size = list != nullptr ? list->children().size() : document_.items().size();
    return TreePlace{list, row < 0 ? size : std::min(static_cast<std::size_t>(row), size)};
}

bool CreatedTreeModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int /*column*/,
                                       const QModelIndex& parent) const
{
    if (const UnitTemplate* unitTemplate = droppedTemplate(data))
        return action == Qt::CopyAction && templateDropSink_ && templatePlace(*unitTemplate, row, parent);
    return action == Qt::MoveAction && planDrop(data, row, parent) != nullptr;
}

bool CreatedTreeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int /*column*/,
                                    const QModelIndex& parent)
{
    if (const UnitTemplate* unitTemplate = droppedTemplate(data)) {
        const std::optional<TreePlace> place = templatePlace(*unitTemplate, row, parent);
        if (action != Qt::CopyAction || !templateDropSink_ || !place)
            return false;
        const bool shift = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
        templateDropSink_(*unitTemplate, shift ? ChoiceMode::User : ChoiceMode::Automatic, *place);
        return true;
    }
    if (action != Qt::MoveAction)
        return false;
    std::unique_ptr<DocumentChange> change = planDrop(data, row, parent);
    if (!change)
        return false;
    perform(std::move(change));
    return true;
}

} // namespace kestrel::ui
