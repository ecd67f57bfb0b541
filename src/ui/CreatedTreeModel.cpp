/*
 * Presents the document as a one-column tree: a single root row, the document's top-level items
 * under it, organizations' children under those, and one detail row under each platoon whose
 * template was found. Each index's internal id encodes the item it shows, so itemAt needs no
 * lookup, while parent() and indexOf find a row's position through rowOf, helped by rows
 * remembered for items far down their lists. Detail rows read a cache of template and morale per
 * platoon; computeAllDetails fills it at construction and on resets, and refreshLabels updates it.
 * Edits pass through the check and plan functions and then perform.
 */
#include "ui/CreatedTreeModel.h"

#include "model/CreatedList.h"
#include "model/CreatedOrg.h"
#include "model/CreatedTreeContent.h"
#include "model/DocumentChange.h"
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
// Every CreatedUnit address is a multiple of its alignment, at least 2, so bit 0 of an item's
// address is always 0 and can carry the tag; id 0 never matches a real item.
static_assert(alignof(CreatedUnit) > 1, "the lowest address bit marks detail rows");

quintptr idOf(const CreatedUnit& item)
{
    return reinterpret_cast<quintptr>(&item);
}

} // namespace

CreatedTreeModel::CreatedTreeModel(CreatedList& document, const TemplateDatabase& templates, QObject* parent)
    : QAbstractItemModel(parent), document_(document), templates_(templates)
{
    // The images are made once here, and data() hands out the stored values.
    for (int i = 0; i < static_cast<int>(images_.size()); ++i)
        images_[static_cast<std::size_t>(i)] = treeImage(i);
    // The cache must exist before the view first asks rowCount, since a platoon's detail row count
    // comes from it.
    computeAllDetails();
}

CreatedTreeModel::~CreatedTreeModel() = default;

// --- reading -------------------------------------------------------------

QModelIndex CreatedTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // hasIndex checks row and column against this parent's rowCount and columnCount, so the vector
    // accesses below stay in range.
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    // The invisible top has the root row as its only child.
    if (!parent.isValid())
        return rootIndex();
    if (parent.internalId() == 0)
        return itemIndex(*document_.items()[static_cast<std::size_t>(row)], row);
    CreatedUnit* item = itemAt(parent);
    if (CreatedOrg* org = item->asOrg())
        return itemIndex(*org->children()[static_cast<std::size_t>(row)], row);
    // Under a platoon the only row is its detail row.
    return detailIndex(*item);
}

QModelIndex CreatedTreeModel::parent(const QModelIndex& child) const
{
    // The root row and invalid indexes have no parent.
    if (!child.isValid() || child.internalId() == 0)
        return QModelIndex();
    const CreatedUnit* item = itemAt(child);
    // A detail row's parent is its platoon's own row, whose position rowOf finds among the
    // platoon's siblings.
    if (isDetailRow(child))
        return itemIndex(*item, rowOf(*item));
    if (item->parent() != nullptr)
        return itemIndex(*item->parent(), rowOf(*item->parent()));
    // An item without a parent is top level, under the root row.
    return rootIndex();
}

int CreatedTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    // The invisible top holds just the root row.
    if (!parent.isValid())
        return 1;
    if (parent.internalId() == 0)
        return static_cast<int>(document_.items().size());
    // Detail rows are leaves.
    if (isDetailRow(parent))
        return 0;
    const CreatedUnit* item = itemAt(parent);
    if (const CreatedOrg* org = item->asOrg())
        return static_cast<int>(org->children().size());
    // A platoon shows one detail row only while the cache has an entry for it, that is while its
    // template was found at the last computation.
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
        case Qt::DisplayRole: return QString::fromLatin1(CreatedTreeContent::kRootText);
        case Qt::DecorationRole: return image(CreatedTreeContent::kRootImage);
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
        // Without a cache entry the detail row shows nothing.
        if (it == details_.end())
            return QVariant();
        const Detail& detail = it->second;
        if (role == Qt::DisplayRole)
            return fromLatin1(CreatedTreeContent::detailText(*detail.unitTemplate, detail.morale));
        if (role == Qt::DecorationRole)
            return image(CreatedTreeContent::detailImage(*detail.unitTemplate));
        return QVariant();
    }

    switch (role) {
    case Qt::DisplayRole:
    // EditRole gives the same label, so the in-place editor starts with the current name.
    case Qt::EditRole: return fromLatin1(CreatedTreeContent::label(*item));
    case Qt::DecorationRole: return image(CreatedTreeContent::image(*item));
    default: return QVariant();
    }
}

Qt::ItemFlags CreatedTreeModel::flags(const QModelIndex& index) const
{
    // The empty space below every row takes drops for the end of the top
    // level.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only created items can be renamed and dragged; the root and detail rows cannot.
    if (isCreatedItem(index))
        result |= Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
    // Drops go onto the root and organizations; over a platoon they go
    // before or after it.
    if (index.internalId() == 0 || (isCreatedItem(index) && itemAt(index)->isOrg()))
        result |= Qt::ItemIsDropEnabled;
    return result;
}

QModelIndex CreatedTreeModel::rootIndex() const
{
    // The root row is row 0 with id 0, under the invisible top.
    return createIndex(0, 0, quintptr(0));
}

QModelIndex CreatedTreeModel::indexOf(const CreatedUnit* item) const
{
    if (item == nullptr)
        return rootIndex();
    // Invalid when the item is no longer found among its siblings.
    const int row = rowOf(*item);
    return row < 0 ? QModelIndex() : itemIndex(*item, row);
}

CreatedUnit* CreatedTreeModel::itemAt(const QModelIndex& index) const
{
    // Indexes from another model give null, and so does the root, whose id 0 stays 0 after
    // masking.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    // The row's internal id is the item's address (with the detail tag).
    return reinterpret_cast<CreatedUnit*>(index.internalId() & ~kDetailTag); // NOLINT(performance-no-int-to-ptr)
}

bool CreatedTreeModel::isDetailRow(const QModelIndex& index)
{
    return index.isValid() && (index.internalId() & kDetailTag) != 0;
}

bool CreatedTreeModel::isCreatedItem(const QModelIndex& index)
{
    // For example id 0 (the root) and any odd id (a detail row) give false.
    return index.isValid() && index.internalId() != 0 && (index.internalId() & kDetailTag) == 0;
}

QModelIndex CreatedTreeModel::itemIndex(const CreatedUnit& item, int row) const
{
    // Every index made for an item records its row, so a later rowOf starts where the item was
    // last seen.
    rememberRow(item, row);
    return createIndex(row, 0, idOf(item));
}

// Only rows far down their list are worth a hint: the first ones are found
// at once from the top, and most lists of a large document are short, so
// the hints stay few even when a million rows are shown.
void CreatedTreeModel::rememberRow(const CreatedUnit& item, int row) const
{
    // A row at kHintedRow or beyond is stored; a lower row only erases a stale far hint, and the
    // empty check skips that lookup when there are no hints.
    if (row >= kHintedRow)
        rowHints_[&item] = row;
    else if (!rowHints_.empty())
        rowHints_.erase(&item);
}

QModelIndex CreatedTreeModel::detailIndex(const CreatedUnit& platoon) const
{
    // A detail row is always row 0 under its platoon.
    return createIndex(0, 0, idOf(platoon) | kDetailTag);
}

// The item's place in its sibling list. The last known row (or the top) is
// tried first, then the rows around it: after a move, an insertion or a
// deletion the siblings have shifted by at most one place.
int CreatedTreeModel::rowOf(const CreatedUnit& item) const
{
    const Siblings& siblings = siblingsOf(item);
    const int count = static_cast<int>(siblings.size());
    const auto hint = rowHints_.find(&item);
    // The hint is clamped into the list; an empty list gives start 0, the loop does not run, and
    // the result is -1.
    const int start = hint != rowHints_.end() ? std::clamp(hint->second, 0, std::max(count - 1, 0)) : 0;
    const auto at = [&siblings, &item](int row) { return siblings[static_cast<std::size_t>(row)].get() == &item; };
    // Searches outward from start: with hint 500 and the item now at 501, distance 0 tries 500,
    // then distance 1 tries 499 and 501 and finds it; a missing item costs one full pass.
    for (int distance = 0; start - distance >= 0 || start + distance < count; ++distance) {
        for (int row : {start - distance, start + distance}) {
            if (row >= 0 && row < count && at(row)) {
                // The found row refreshes the hint for the next search.
                rememberRow(item, row);
                return row;
            }
        }
    }
    return -1;
}

const CreatedTreeModel::Siblings& CreatedTreeModel::siblingsOf(const CreatedUnit& item) const
{
    return document_.siblingsOf(item);
}

int CreatedTreeModel::siblingCount(const CreatedUnit& item) const
{
    return static_cast<int>(siblingsOf(item).size());
}

bool CreatedTreeModel::hasDetail(const CreatedUnit& item) const
{
    // Reads the cache only; the template is not looked up again here.
    return details_.find(&item) != details_.end();
}

const UnitTemplate* CreatedTreeModel::platoonTemplate(const CreatedUnit& platoon) const
{
    return CreatedTreeContent::detailTemplate(templates_, platoon);
}

QVariant CreatedTreeModel::image(int id) const
{
    // An id outside the stored images gives an empty variant.
    if (id < 0 || id >= static_cast<int>(images_.size()))
        return QVariant();
    return images_[static_cast<std::size_t>(id)];
}

// --- changing ------------------------------------------------------------

bool CreatedTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only a created item's EditRole is accepted.
    if (role != Qt::EditRole || !isCreatedItem(index))
        return false;
    const QString text = value.toString();
    // Text that cannot be stored as printable Latin-1 is refused without a message.
    if (!isPrintableLatin1(text))
        return false;
    const std::string latin1 = toLatin1(text);
    // A refusal from checkRename is reported through renameRefused with its text, and the name
    // stays unchanged.
    if (const EditRefusal refusal = checkRename(latin1); refusal != EditRefusal::None) {
        emit renameRefused(fromLatin1(std::string(refusalText(refusal))));
        return false;
    }
    // The rename is applied through perform first, so that itemRenamed is emitted with the new
    // name in place.
    perform(planRename(*itemAt(index), latin1).change);
    emit itemRenamed(index);
    return true;
}

void CreatedTreeModel::refreshLabels(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const auto refresh = [this](CreatedUnit& unit) {
        // Organizations are descended into; every platoon is a leaf that is checked on its own.
        if (unit.asOrg() != nullptr)
            return WalkStep::Descend;
        const auto it = details_.find(&unit);
        if (it == details_.end())
            return WalkStep::Skip;
        // Without a template the detail row keeps what it showed.
        if (const UnitTemplate* found = platoonTemplate(unit)) {
            // Only a changed template or morale emits dataChanged, so an unchanged subtree
            // repaints nothing.
            if (it->second.unitTemplate != found || it->second.morale != unit.morale) {
                it->second = Detail{found, unit.morale};
                const QModelIndex detail = detailIndex(unit);
                emit dataChanged(detail, detail, {Qt::DisplayRole});
            }
        }
        return WalkStep::Skip;
    };
    if (CreatedUnit* item = itemAt(index)) {
        // A null item (the root row) stands for the whole document.
        walkPreOrder(*item, refresh);
    } else {
        for (const auto& top : document_.items())
            walkPreOrder(*top, refresh);
    }
}

void CreatedTreeModel::setMorale(const QModelIndex& index, int morale)
{
    if (!isCreatedItem(index))
        return;
    // Applied through perform, like a rename.
    perform(planMorale(*itemAt(index), morale).change);
}

void CreatedTreeModel::setCommandRating(const QModelIndex& index, int rating)
{
    if (!isCreatedItem(index))
        return;
    perform(planCommandRating(*itemAt(index), rating).change);
}

void CreatedTreeModel::rebuild()
{
    // The reset surrounds the cache refill, so the view never reads rows while the cache and row
    // hints are being rebuilt.
    beginResetModel();
    computeAllDetails();
    endResetModel();
}

void CreatedTreeModel::replaceDocument(const std::function<void()>& change)
{
    beginResetModel();
    // Cache and hints are cleared before change runs, since change may destroy the items whose
    // addresses are their keys.
    details_.clear();
    rowHints_.clear();
    // An empty function means the document is only shown anew.
    if (change)
        change();
    computeAllDetails();
    endResetModel();
}

void CreatedTreeModel::computeAllDetails()
{
    // Entries for removed platoons and old row hints are dropped before the refill.
    details_.clear();
    rowHints_.clear();
    for (const auto& item : document_.items())
        computeDetails(*item);
}

void CreatedTreeModel::computeDetails(CreatedUnit& item)
{
    // Organizations are descended into and each platoon is a leaf: it gets an entry when its
    // template is found, and otherwise any old entry is removed, which takes its detail row away
    // in rowCount.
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
