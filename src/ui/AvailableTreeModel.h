// The Available tree as a Qt item model over the catalogue. Rows exist only
// once the view asks for the children of an item (when it is expanded), so a
// nation whose organizations unfold into millions of items costs only what
// is shown. A nation's folders stay empty until the nation is filled.
#pragma once

#include "builder/AvailableCatalog.h"
#include "builder/TemplateSearch.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrel {
class TemplateDatabase;
class UnitTemplate;
} // namespace kestrel

namespace kestrel::ui {

class AvailableTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    // The root, one item per nation that has templates and its eight empty
    // folders.
    explicit AvailableTreeModel(const TemplateDatabase& database, QObject* parent = nullptr);
    ~AvailableTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Templates are dragged (copied) onto the Created tree, as the template's
    // level letter and reference number ("B 1234") under this type.
    static constexpr const char* kTemplateMimeType = "application/x-kestrelmoor-template";
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

    const AvailableCatalog& catalog() const { return catalog_; }
    MonthYear date() const { return catalog_.date(); }
    // The filter date of the items filled from now on. Callers empty every
    // nation next, so that no item of the old date stays.
    void setDate(MonthYear date);

    QModelIndex rootIndex() const;
    QModelIndex nationIndex(NationId nation) const;
    // The nation that a nation item stands for; nothing for any other item.
    std::optional<NationId> nationAt(const QModelIndex& index) const;
    // What an item stands for; null for invalid indexes.
    const AvailableItem* itemAt(const QModelIndex& index) const;
    // The template an item carries (templates in folders and alternatives).
    const UnitTemplate* templateAt(const QModelIndex& index) const;

    // Puts the nation's templates into its folders, unless a folder already
    // holds an item, and returns the "Internal Data Error" texts that filling
    // shows, in order.
    std::vector<std::string> fillNation(NationId nation);
    // Removes every item from the nation's folders.
    void emptyNation(NationId nation);
    bool nationFilled(NationId nation) const;

    // Runs `loadAnew`, which loads the database again, inside a reset of the
    // whole model: no item of the old templates outlives it, and the nations
    // are those of the new templates. The filter is left.
    void reload(const std::function<void()>& loadAnew);

    // The number of items created so far (the root and nations included).
    std::size_t createdRowCount() const { return createdRows_; }

    // --- the filter ------------------------------------------------------
    // With a text, the model shows only the templates of the date whose name
    // or reference contains it (TemplateSearch), below their nations and
    // echelon folders; folders and nations without a match are left out.
    // Rows below the templates are made only when they are asked for, as in
    // the whole tree. The empty text shows the whole tree again, as it was:
    // the whole tree is kept, untouched, while a filter is shown. Each change
    // resets the model.
    void setFilter(const std::string& latin1Text);
    // Indexes the templates of the date for the filter now, rather than at
    // the first keystroke.
    void prepareFilter() const;
    // The templates of the date, indexed for finding.
    const TemplateSearch& templateSearch() const
    {
        prepareFilter();
        return *search_;
    }
    bool filtering() const { return filtered_ != nullptr; }
    // The number of templates the filter shows.
    std::size_t filterMatchCount() const { return filterMatches_; }

    // A handle on an item that stays valid while the filter comes and goes
    // (but not across emptyNation of its nation); null for invalid indexes.
    using ItemKey = const void*;
    ItemKey keyAt(const QModelIndex& index) const { return nodeAt(index); }
    QModelIndex indexAt(ItemKey key) const { return indexOf(static_cast<const Node*>(key)); }
    // The row of the template in its folder of the shown tree, or invalid
    // when the folder does not list it (or, unfiltered, its nation is not
    // filled).
    QModelIndex templateIndex(const UnitTemplate& t) const;

private:
    struct Node;

    Node* nodeAt(const QModelIndex& index) const;
    QModelIndex indexOf(const Node* node) const;
    const std::vector<std::unique_ptr<Node>>& childrenOf(Node* node) const;
    std::unique_ptr<Node> makeNode(const AvailableItem& item, Node* parent, int row, bool childrenKnown) const;
    Node* nationNode(NationId nation) const;
    // The root, the nations of the database and their empty folders.
    void buildRoot();

    // The tree shown: the filtered one while a filter is set.
    Node* shownRoot() const { return filtered_ ? filtered_.get() : root_.get(); }

    AvailableCatalog catalog_;
    std::unique_ptr<Node> root_;
    std::unique_ptr<Node> filtered_;
    std::size_t filterMatches_ = 0;
    std::vector<const UnitTemplate*> filteredTemplates_;
    // The templates of the date, indexed for the filter when it is first set.
    mutable std::unique_ptr<TemplateSearch> search_;
    std::vector<QIcon> images_;
    mutable std::size_t createdRows_ = 0;
};

} // namespace kestrel::ui
