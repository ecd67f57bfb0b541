#include "ui/CreatedTreeModel.h"

#include "model/CommandRating.h"
#include "model/CreatedList.h"
#include "model/CreatedOrg.h"
#include "model/TreeWalk.h"
#include "templates/TemplateDatabase.h"
#include "ui/Artwork.h"
#include "ui/dialogs/Latin1.h"

#include <QFont>

#include <algorithm>

namespace kestrel::ui {

namespace {

// Row ids: 0 for the root row, the item's address for a created item, and the
// platoon's address with the lowest bit set for its detail row.
constexpr quintptr kDetailTag = 1;
static_assert(alignof(CreatedUnit) > 1, "the lowest address bit marks detail rows");

quintptr idOf(const CreatedUnit& item)
{
    return reinterpret_cast<quintptr>(&item);
}

const CreatedList::Items& siblingsOf(const CreatedUnit& item, const CreatedList& document)
{
    return item.parent != nullptr ? item.parent->children : document.items;
}

} // namespace

CreatedTreeModel::CreatedTreeModel(CreatedList& document, const TemplateDatabase& templates, QObject* parent)
    : QAbstractItemModel(parent), document_(document), templates_(templates)
{
    for (int i = 0; i < static_cast<int>(images_.size()); ++i)
        images_[static_cast<std::size_t>(i)] = treeImage(i);
    computeAllDetails();
}

CreatedTreeModel::~CreatedTreeModel() = default;

// --- reading -------------------------------------------------------------

QModelIndex CreatedTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    if (!parent.isValid())
        return rootIndex();
    if (parent.internalId() == 0)
        return itemIndex(*document_.items[static_cast<std::size_t>(row)], row);
    CreatedUnit* item = itemAt(parent);
    if (CreatedOrg* org = item->asOrg())
        return itemIndex(*org->children[static_cast<std::size_t>(row)], row);
    return detailIndex(*item);
}

QModelIndex CreatedTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return QModelIndex();
    const CreatedUnit* item = itemAt(child);
    if (isDetailRow(child))
        return itemIndex(*item, rowOf(*item));
    if (item->parent != nullptr)
        return itemIndex(*item->parent, rowOf(*item->parent));
    return rootIndex();
}

int CreatedTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    if (!parent.isValid())
        return 1;
    if (parent.internalId() == 0)
        return static_cast<int>(document_.items.size());
    if (isDetailRow(parent))
        return 0;
    const CreatedUnit* item = itemAt(parent);
    if (const CreatedOrg* org = item->asOrg())
        return static_cast<int>(org->children.size());
    return hasDetail(*item) ? 1 : 0;
}

int CreatedTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant CreatedTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();

    if (index.internalId() == 0) {
        switch (role) {
        case Qt::DisplayRole: return QStringLiteral("Created Units and Organizations");
        case Qt::DecorationRole: return images_[0];
        case Qt::FontRole: {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        default: return QVariant();
        }
    }

    const CreatedUnit* item = itemAt(index);
    if (isDetailRow(index)) {
        const auto it = details_.find(item);
        if (it == details_.end())
            return QVariant();
        const Detail& detail = it->second;
        if (role == Qt::DisplayRole)
            return fromLatin1(detail.unitTemplate->name) + QStringLiteral(" (") + QString::number(detail.morale) +
                   QLatin1Char(')');
        const int image = detail.unitTemplate->level + 1;
        if (role == Qt::DecorationRole && image >= 1 && image <= 8)
            return images_[static_cast<std::size_t>(image)];
        return QVariant();
    }

    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const auto typed = typedLabels_.find(item);
        return typed != typedLabels_.end() ? typed->second : fromLatin1(item->name);
    }
    case Qt::DecorationRole: {
        const int image = item->nation() + 9;
        if (image >= 9 && image < static_cast<int>(images_.size()))
            return images_[static_cast<std::size_t>(image)];
        return QVariant();
    }
    default: return QVariant();
    }
}

Qt::ItemFlags CreatedTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (isCreatedItem(index))
        result |= Qt::ItemIsEditable;
    return result;
}

QModelIndex CreatedTreeModel::rootIndex() const
{
    return createIndex(0, 0, quintptr(0));
}

QModelIndex CreatedTreeModel::indexOf(const CreatedUnit* item) const
{
    if (item == nullptr)
        return rootIndex();
    const int row = rowOf(*item);
    return row < 0 ? QModelIndex() : itemIndex(*item, row);
}

CreatedUnit* CreatedTreeModel::itemAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return reinterpret_cast<CreatedUnit*>(index.internalId() & ~kDetailTag);
}

bool CreatedTreeModel::isDetailRow(const QModelIndex& index)
{
    return index.isValid() && (index.internalId() & kDetailTag) != 0;
}

bool CreatedTreeModel::isCreatedItem(const QModelIndex& index)
{
    return index.isValid() && index.internalId() != 0 && (index.internalId() & kDetailTag) == 0;
}

QModelIndex CreatedTreeModel::itemIndex(const CreatedUnit& item, int row) const
{
    rowHints_[&item] = row;
    return createIndex(row, 0, idOf(item));
}

QModelIndex CreatedTreeModel::detailIndex(const CreatedUnit& platoon) const
{
    return createIndex(0, 0, idOf(platoon) | kDetailTag);
}

// The item's place in its sibling list. The last known row is tried first,
// then the rows around it: after a move, an insertion or a deletion the
// siblings have shifted by at most one place.
int CreatedTreeModel::rowOf(const CreatedUnit& item) const
{
    const CreatedList::Items& siblings = siblingsOf(item, document_);
    const int count = static_cast<int>(siblings.size());
    const auto hint = rowHints_.find(&item);
    const int start = hint != rowHints_.end() ? std::clamp(hint->second, 0, std::max(count - 1, 0)) : 0;
    const auto at = [&siblings, &item](int row) { return siblings[static_cast<std::size_t>(row)].get() == &item; };
    for (int distance = 0; start - distance >= 0 || start + distance < count; ++distance) {
        for (int row : {start - distance, start + distance}) {
            if (row >= 0 && row < count && at(row)) {
                rowHints_[&item] = row;
                return row;
            }
        }
    }
    return -1;
}

int CreatedTreeModel::siblingCount(const CreatedUnit& item) const
{
    return static_cast<int>(siblingsOf(item, document_).size());
}

bool CreatedTreeModel::hasDetail(const CreatedUnit& item) const
{
    return details_.find(&item) != details_.end();
}

const UnitTemplate* CreatedTreeModel::platoonTemplate(const CreatedUnit& platoon) const
{
    return templates_.find(platoon.level, platoon.referenceNumber);
}

// --- changing ------------------------------------------------------------

bool CreatedTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !isCreatedItem(index))
        return false;
    const QString text = value.toString();
    if (!isPrintableLatin1(text))
        return false;
    CreatedUnit* item = itemAt(index);
    item->setName(toLatin1(text));
    typedLabels_[item] = text;
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    emit itemRenamed(index);
    return true;
}

QModelIndex CreatedTreeModel::addItem(std::unique_ptr<CreatedUnit> item, int morale)
{
    if (!item)
        return QModelIndex();
    CreatedUnit* added = item.get();
    const int row = static_cast<int>(document_.items.size());
    beginInsertRows(rootIndex(), row, row);
    document_.addItem(std::move(item), morale);
    computeDetails(*added);
    endInsertRows();
    return itemIndex(*added, row);
}

void CreatedTreeModel::refreshLabels(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const auto refresh = [this](CreatedUnit& unit) {
        if (unit.asOrg() != nullptr)
            return WalkStep::Descend;
        const auto it = details_.find(&unit);
        if (it == details_.end())
            return WalkStep::Skip;
        // Without a template the detail row keeps what it showed.
        if (const UnitTemplate* found = platoonTemplate(unit)) {
            if (it->second.unitTemplate != found || it->second.morale != unit.morale) {
                it->second = Detail{found, unit.morale};
                const QModelIndex detail = detailIndex(unit);
                emit dataChanged(detail, detail, {Qt::DisplayRole});
            }
        }
        return WalkStep::Skip;
    };
    if (CreatedUnit* item = itemAt(index)) {
        walkPreOrder(*item, refresh);
    } else {
        for (const auto& top : document_.items)
            walkPreOrder(*top, refresh);
    }
}

void CreatedTreeModel::setMorale(const QModelIndex& index, int morale)
{
    if (!isCreatedItem(index))
        return;
    itemAt(index)->setMorale(morale);
    refreshLabels(index);
}

void CreatedTreeModel::setCommandRating(const QModelIndex& index, int rating)
{
    if (!isCreatedItem(index))
        return;
    changeCommandRating(*itemAt(index), rating);
    refreshLabels(index);
}

void CreatedTreeModel::moveUp(const QModelIndex& index)
{
    move(index, MoveKind::Up);
}

void CreatedTreeModel::moveDown(const QModelIndex& index)
{
    move(index, MoveKind::Down);
}

void CreatedTreeModel::moveToTop(const QModelIndex& index)
{
    move(index, MoveKind::Top);
}

void CreatedTreeModel::moveToBottom(const QModelIndex& index)
{
    move(index, MoveKind::Bottom);
}

void CreatedTreeModel::move(const QModelIndex& index, MoveKind kind)
{
    if (!isCreatedItem(index))
        return;
    CreatedUnit& item = *itemAt(index);
    const int row = rowOf(item);
    const int count = siblingCount(item);
    if (row < 0)
        return;
    // The destination in the rows before the move; the first item moving up
    // wraps to the end, the last moving down to the front.
    int destination = 0;
    switch (kind) {
    case MoveKind::Up: destination = row == 0 ? count : row - 1; break;
    case MoveKind::Down: destination = row == count - 1 ? 0 : row + 2; break;
    case MoveKind::Top: destination = 0; break;
    case MoveKind::Bottom: destination = count; break;
    }
    const QModelIndex parentIndex = index.parent();
    // False when the item stays where it is; the views then hear nothing.
    const bool moving = beginMoveRows(parentIndex, row, row, parentIndex, destination);
    switch (kind) {
    case MoveKind::Up: document_.moveUp(item); break;
    case MoveKind::Down: document_.moveDown(item); break;
    case MoveKind::Top: document_.moveToTop(item); break;
    case MoveKind::Bottom: document_.moveToBottom(item); break;
    }
    if (moving)
        endMoveRows();
    showSubtreeAsNew(item);
}

void CreatedTreeModel::deleteItem(const QModelIndex& index)
{
    if (!isCreatedItem(index))
        return;
    CreatedUnit& item = *itemAt(index);
    const int row = rowOf(item);
    if (row < 0)
        return;
    beginRemoveRows(index.parent(), row, row);
    forgetSubtree(item);
    document_.deleteItem(item);
    endRemoveRows();
}

bool CreatedTreeModel::raise(const QModelIndex& index)
{
    if (!isCreatedItem(index))
        return false;
    CreatedUnit& item = *itemAt(index);
    CreatedOrg* formerParent = item.parent;
    const int row = rowOf(item);
    // A top-level item cannot be raised; the document says so.
    if (formerParent == nullptr || row < 0)
        return document_.raise(item);
    CreatedOrg* grandparent = formerParent->parent;
    const QModelIndex target = grandparent != nullptr ? indexOf(grandparent) : rootIndex();
    const int destination = grandparent != nullptr ? static_cast<int>(grandparent->children.size())
                                                   : static_cast<int>(document_.items.size());
    beginMoveRows(indexOf(formerParent), row, row, target, destination);
    const bool raised = document_.raise(item);
    endMoveRows();
    if (!raised) {
        rebuild(); // the views were told of a move that did not happen
        return false;
    }
    showSubtreeAsNew(item);
    return true;
}

bool CreatedTreeModel::lower(const QModelIndex& index)
{
    if (!isCreatedItem(index))
        return false;
    CreatedUnit& item = *itemAt(index);
    const int row = rowOf(item);
    // The document lowers an item only into an organization of a higher level
    // and of the same side standing right before it; the views must hear of
    // the move before it happens, so the same test is made here first.
    const CreatedUnit* previous = row > 0 ? siblingsOf(item, document_)[static_cast<std::size_t>(row - 1)].get()
                                          : nullptr;
    const bool allowed = previous != nullptr && previous->asOrg() != nullptr && previous->level > item.level &&
                         previous->side() == item.side();
    if (!allowed) {
        const bool lowered = document_.lower(item);
        if (lowered)
            rebuild(); // the document moved it after all
        return lowered;
    }
    const QModelIndex parentIndex = index.parent();
    const QModelIndex target = itemIndex(*previous, row - 1);
    beginMoveRows(parentIndex, row, row, target, static_cast<int>(previous->asOrg()->children.size()));
    const bool lowered = document_.lower(item);
    endMoveRows();
    if (!lowered) {
        rebuild();
        return false;
    }
    showSubtreeAsNew(item);
    return true;
}

void CreatedTreeModel::rebuild()
{
    beginResetModel();
    computeAllDetails();
    endResetModel();
}

void CreatedTreeModel::replaceDocument(const std::function<void()>& change)
{
    beginResetModel();
    details_.clear();
    typedLabels_.clear();
    rowHints_.clear();
    if (change)
        change();
    computeAllDetails();
    endResetModel();
}

void CreatedTreeModel::forgetSubtree(const CreatedUnit& item)
{
    walkPreOrder(item, [this](const CreatedUnit& unit) {
        details_.erase(&unit);
        typedLabels_.erase(&unit);
        rowHints_.erase(&unit);
        return WalkStep::Descend;
    });
}

// After a move the item's subtree shows what a newly added one would: the
// names kept in the document, and a detail row, with today's template and
// morale, for exactly the platoons whose template is found.
void CreatedTreeModel::showSubtreeAsNew(CreatedUnit& item)
{
    walkPreOrder(item, [this](CreatedUnit& unit) {
        if (typedLabels_.erase(&unit) != 0) {
            const QModelIndex changed = indexOf(&unit);
            emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
        }
        if (unit.asOrg() != nullptr)
            return WalkStep::Descend;
        const UnitTemplate* found = platoonTemplate(unit);
        const auto it = details_.find(&unit);
        if (found != nullptr && it != details_.end()) {
            if (it->second.unitTemplate != found || it->second.morale != unit.morale) {
                it->second = Detail{found, unit.morale};
                const QModelIndex detail = detailIndex(unit);
                emit dataChanged(detail, detail, {Qt::DisplayRole});
            }
        } else if (found != nullptr) {
            beginInsertRows(indexOf(&unit), 0, 0);
            details_[&unit] = Detail{found, unit.morale};
            endInsertRows();
        } else if (it != details_.end()) {
            beginRemoveRows(indexOf(&unit), 0, 0);
            details_.erase(&unit);
            endRemoveRows();
        }
        return WalkStep::Skip;
    });
}

void CreatedTreeModel::computeAllDetails()
{
    details_.clear();
    typedLabels_.clear();
    rowHints_.clear();
    for (const auto& item : document_.items)
        computeDetails(*item);
}

void CreatedTreeModel::computeDetails(CreatedUnit& item)
{
    walkPreOrder(item, [this](CreatedUnit& unit) {
        if (unit.asOrg() != nullptr)
            return WalkStep::Descend;
        if (const UnitTemplate* found = platoonTemplate(unit))
            details_[&unit] = Detail{found, unit.morale};
        else
            details_.erase(&unit);
        return WalkStep::Skip;
    });
}

} // namespace kestrel::ui
