/*
 * Presents the template catalogue as a lazily built Qt tree model with one visible root, one row
 * per nation and a fixed set of echelon folders per nation. Template rows go into a nation's
 * folders only through fillNation and leave through emptyNation. Rows below a template are asked
 * of the catalogue the first time a view needs them. Each Node owns its children and records its
 * parent and row, and a QModelIndex carries a raw Node pointer. setFilter builds a second tree
 * from TemplateSearch matches and shows it instead of root_, leaving root_ as it was.
 */
#include "ui/AvailableTreeModel.h"

#include "ui/Artwork.h"
#include "ui/WaitCursor.h"
#include "ui/dialogs/Latin1.h"

#include "templates/DomainCodes.h"
#include "templates/TemplateDatabase.h"
#include "templates/UnitTemplate.h"

#include <QFont>
#include <QMimeData>

namespace kestrel::ui {

// One row of the tree; its address is the internal pointer of every index made for it, so a Node
// must outlive the indexes a view holds.
struct AvailableTreeModel::Node {
    AvailableItem item;
    Node* parent;
    // The position among the parent's children, set once at creation; rows are only ever appended
    // or cleared together, so it stays true.
    int row;
    // The root, the nations and the folders know their children; the items
    // below a folder ask the catalogue when their children are first wanted.
    bool childrenKnown;
    // Owns the subtree, so dropping a Node or clearing this vector destroys every row below it.
    std::vector<std::unique_ptr<Node>> children;

    Node(const AvailableItem& shown, Node* parentNode, int rowInParent, bool known)
        : item(shown), parent(parentNode), row(rowInParent), childrenKnown(known)
    {
    }
};

AvailableTreeModel::AvailableTreeModel(const TemplateDatabase& database, QObject* parent)
    : QAbstractItemModel(parent), catalog_(database)
{
    // One icon per image number; data() hands these out by the number AvailableCatalog::image
    // gives.
    images_.reserve(kImageCount);
    for (int i = 0; i < kImageCount; ++i)
        images_.push_back(treeImage(i));
    buildRoot();
}

// Each nation's folders are made in level order with row equal to level, so fillNation can reach
// the folder for level n as children[n].
void AvailableTreeModel::buildRoot()
{
    // The nation and folder rows are marked as knowing their children, so childrenOf never asks
    // the catalogue for them and the folders stay empty until filled.
    root_ = makeNode(AvailableItem::root(), nullptr, 0, true);
    for (NationId nation : catalog_.nations()) {
        auto nationItem = makeNode(AvailableItem::nationItem(nation), root_.get(),
                                   static_cast<int>(root_->children.size()), true);
        for (UnitLevel level = 0; level < kLevelCount; ++level)
            nationItem->children.push_back(
                makeNode(AvailableItem::folder(nation, level), nationItem.get(), level, true));
        root_->children.push_back(std::move(nationItem));
    }
}

AvailableTreeModel::~AvailableTreeModel() = default;

// The old nodes are destroyed before catalog_.forget and loadAnew, and inside one model reset, so
// no node or view index can still refer to an item of the templates being replaced.
void AvailableTreeModel::reload(const std::function<void()>& loadAnew)
{
    beginResetModel();
    // The filtered tree, its match list and the search index all refer to the old templates, so
    // they are dropped too and filtering() is false afterwards.
    filtered_.reset();
    filteredTemplates_.clear();
    filterMatches_ = 0;
    search_.reset();
    root_.reset();
    catalog_.forget();
    loadAnew();
    buildRoot();
    endResetModel();
}

std::unique_ptr<AvailableTreeModel::Node> AvailableTreeModel::makeNode(const AvailableItem& item, Node* parent, int row,
                                                                       bool childrenKnown) const
{
    // Counts every node ever made, including those of filtered trees and of lazily expanded rows;
    // nothing ever lowers it.
    ++createdRows_;
    return std::make_unique<Node>(item, parent, row, childrenKnown);
}

// Const because views call it from rowCount and index; it fills a node that is not marked as
// knowing its children from catalog_.children on the first call, then returns the cached vector.
const std::vector<std::unique_ptr<AvailableTreeModel::Node>>& AvailableTreeModel::childrenOf(Node* node) const
{
    if (!node->childrenKnown) {
        node->childrenKnown = true;
        const std::vector<AvailableItem> items = catalog_.children(node->item);
        node->children.reserve(items.size());
        for (const AvailableItem& item : items)
            node->children.push_back(makeNode(item, node, static_cast<int>(node->children.size()), false));
    }
    return node->children;
}

AvailableTreeModel::Node* AvailableTreeModel::nodeAt(const QModelIndex& index) const
{
    // The invisible top of the model holds the one root item.
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : nullptr;
}

QModelIndex AvailableTreeModel::indexOf(const Node* node) const
{
    // Column is always 0; the const_cast is needed because createIndex stores a non-const pointer.
    return node == nullptr ? QModelIndex() : createIndex(node->row, 0, const_cast<Node*>(node));
}

QModelIndex AvailableTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    // A row under the invisible top can only be row 0, which hasIndex has already checked against
    // rowCount's 1.
    if (!parent.isValid())
        return indexOf(shownRoot());
    return indexOf(childrenOf(nodeAt(parent))[static_cast<std::size_t>(row)].get());
}

QModelIndex AvailableTreeModel::parent(const QModelIndex& child) const
{
    const Node* node = nodeAt(child);
    return node == nullptr ? QModelIndex() : indexOf(node->parent);
}

int AvailableTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    if (!parent.isValid())
        return 1;
    // Asking the row count is what makes the rows below an unexpanded item exist.
    return static_cast<int>(childrenOf(nodeAt(parent)).size());
}

int AvailableTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool AvailableTreeModel::hasChildren(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return false;
    if (!parent.isValid())
        return true;
    const Node* node = nodeAt(parent);
    // For a node whose rows are not yet made it asks the catalogue instead, so a view can draw the
    // expand arrow without creating the rows.
    return node->childrenKnown ? !node->children.empty() : catalog_.hasChildren(node->item);
}

QVariant AvailableTreeModel::data(const QModelIndex& index, int role) const
{
    const Node* node = nodeAt(index);
    if (node == nullptr)
        return {};
    switch (role) {
    case Qt::DisplayRole: return fromLatin1(AvailableCatalog::text(node->item));
    case Qt::DecorationRole: {
        const int image = AvailableCatalog::image(node->item);
        // An image number outside the icon list, such as -1, shows no icon.
        if (image < 0 || image >= static_cast<int>(images_.size()))
            return {};
        return images_[static_cast<std::size_t>(image)];
    }
    case Qt::FontRole:
        if (node->item.kind == AvailableItem::Kind::Root) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default: return {};
    }
}

Qt::ItemFlags AvailableTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only rows that carry a template can be dragged; nations and folders are only selectable.
    return templateAt(index) != nullptr ? flags | Qt::ItemIsDragEnabled : flags;
}

QStringList AvailableTreeModel::mimeTypes() const
{
    return {QString::fromLatin1(kTemplateMimeType)};
}

// Only the first dragged index that carries a template is encoded; if none does, no drag data is
// made.
QMimeData* AvailableTreeModel::mimeData(const QModelIndexList& indexes) const
{
    for (const QModelIndex& index : indexes) {
        if (const UnitTemplate* unitTemplate = templateAt(index)) {
            // The text is the level letter, a space and the reference number, e.g. "B 1234" for
            // reference number 1234.
            const std::string text = std::string(1, levelLetter(unitTemplate->level)) + ' '
                                     + std::to_string(unitTemplate->referenceNumber);
            auto* data = new QMimeData;
            data->setData(QString::fromLatin1(kTemplateMimeType), QByteArray::fromStdString(text));
            return data;
        }
    }
    return nullptr;
}

void AvailableTreeModel::setDate(MonthYear date)
{
    // The search index holds the templates of one date, so it is dropped only when the date really
    // changes and is rebuilt on the next prepareFilter; a filtered tree already shown keeps its
    // rows.
    if (date != catalog_.date())
        search_.reset();
    catalog_.setDate(date);
}

QModelIndex AvailableTreeModel::rootIndex() const
{
    return indexOf(shownRoot());
}

// Searches the shown tree, so while filtering it finds the filtered nation row, or nothing when
// the nation has no match.
AvailableTreeModel::Node* AvailableTreeModel::nationNode(NationId nation) const
{
    for (const auto& node : shownRoot()->children) {
        if (node->item.nation == nation)
            return node.get();
    }
    return nullptr;
}

QModelIndex AvailableTreeModel::nationIndex(NationId nation) const
{
    return indexOf(nationNode(nation));
}

std::optional<NationId> AvailableTreeModel::nationAt(const QModelIndex& index) const
{
    const Node* node = nodeAt(index);
    if (node == nullptr || node->item.kind != AvailableItem::Kind::Nation)
        return std::nullopt;
    return node->item.nation;
}

const AvailableItem* AvailableTreeModel::itemAt(const QModelIndex& index) const
{
    const Node* node = nodeAt(index);
    return node == nullptr ? nullptr : &node->item;
}

const UnitTemplate* AvailableTreeModel::templateAt(const QModelIndex& index) const
{
    const Node* node = nodeAt(index);
    return node == nullptr ? nullptr : AvailableCatalog::carriedTemplate(node->item);
}

bool AvailableTreeModel::nationFilled(NationId nation) const
{
    const Node* node = nationNode(nation);
    if (node == nullptr)
        return false;
    // True as soon as any one folder holds a row.
    for (const auto& folder : node->children) {
        if (!folder->children.empty())
            return true;
    }
    return false;
}

std::vector<std::string> AvailableTreeModel::fillNation(NationId nation)
{
    Node* node = nationNode(nation);
    // The filtered tree's nations are full already.
    if (node == nullptr || filtering() || nationFilled(nation))
        return {};
    // Kept for the whole function, through the catalogue's gathering of the templates and the row
    // insertions.
    WaitCursor wait;
    const auto folders = catalog_.folderTemplates(nation);
    for (std::size_t level = 0; level < folders.size(); ++level) {
        const auto& templates = folders[level];
        if (templates.empty())
            continue;
        // Relies on folders sitting at row equal to level, as buildRoot lays them out.
        Node* folder = node->children[level].get();
        // One insertion per non-empty folder, e.g. 3 templates give rows 0 to 2.
        beginInsertRows(indexOf(folder), 0, static_cast<int>(templates.size()) - 1);
        for (const UnitTemplate* t : templates)
            folder->children.push_back(
                makeNode(AvailableItem::templateItem(*t), folder, static_cast<int>(folder->children.size()), false));
        endInsertRows();
    }
    // The reports are asked for after the templates were gathered.
    return catalog_.nationReports(nation);
}

void AvailableTreeModel::emptyNation(NationId nation)
{
    Node* node = nationNode(nation);
    if (node == nullptr || filtering())
        return;
    for (const auto& folder : node->children) {
        if (folder->children.empty())
            continue;
        // Removing a folder's rows destroys the whole subtree below them, so keys of those rows no
        // longer name anything.
        beginRemoveRows(indexOf(folder.get()), 0, static_cast<int>(folder->children.size()) - 1);
        folder->children.clear();
        endRemoveRows();
    }
}

void AvailableTreeModel::setFilter(const std::string& latin1Text)
{
    // Clearing a filter that is not set changes nothing and does not reset the model.
    if (latin1Text.empty() && !filtering())
        return;
    std::vector<const UnitTemplate*> found;
    if (!latin1Text.empty()) {
        prepareFilter();
        found = search_->find(latin1Text);
        // A longer text often matches the same templates: nothing changes.
        if (filtering() && found == filteredTemplates_)
            return;
    }
    beginResetModel();
    filtered_.reset();
    filterMatches_ = 0;
    filteredTemplates_.clear();
    if (!latin1Text.empty()) {
        filtered_ = makeNode(AvailableItem::root(), nullptr, 0, true);
        Node* nation = nullptr;
        Node* folder = nullptr;
        // The matches come in the tree's order: by nation, then by echelon.
        for (const UnitTemplate* t : found) {
            if (nation == nullptr || nation->item.nation != t->nation()) {
                filtered_->children.push_back(makeNode(AvailableItem::nationItem(t->nation()), filtered_.get(),
                                                       static_cast<int>(filtered_->children.size()), true));
                nation = filtered_->children.back().get();
                folder = nullptr;
            }
            if (folder == nullptr || folder->item.level != t->level) {
                nation->children.push_back(makeNode(AvailableItem::folder(t->nation(), t->level), nation,
                                                    static_cast<int>(nation->children.size()), true));
                folder = nation->children.back().get();
            }
            folder->children.push_back(
                makeNode(AvailableItem::templateItem(*t), folder, static_cast<int>(folder->children.size()), false));
            // Ends equal to the number of matches, one per template row.
            ++filterMatches_;
        }
        filteredTemplates_ = std::move(found);
    }
    endResetModel();
}

// Const and the member mutable, so const accessors such as templateSearch can build the index when
// it is first needed.
void AvailableTreeModel::prepareFilter() const
{
    if (!search_)
        search_ = std::make_unique<TemplateSearch>(catalog_);
}

// Looks in the shown tree and matches templates by address, not by reference number, so only the
// row made from this very template is found.
QModelIndex AvailableTreeModel::templateIndex(const UnitTemplate& t) const
{
    const Node* nation = nationNode(t.nation());
    if (nation == nullptr)
        return {};
    for (const auto& folder : nation->children) {
        if (folder->item.level != t.level)
            continue;
        for (const auto& node : folder->children) {
            if (node->item.unitTemplate == &t)
                return indexOf(node.get());
        }
    }
    return {};
}

} // namespace kestrel::ui
