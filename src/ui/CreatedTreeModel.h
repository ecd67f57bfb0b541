// The Created tree's model: the document's created units and organizations,
// shown under the root "Created Units and Organizations", with a detail row
// under every platoon whose template is known.
#pragma once

#include "builder/ChoiceMode.h"
#include "model/CreatedUnit.h"
#include "model/DocumentChange.h"
#include "model/DocumentObserver.h"
#include "model/EditRules.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kestrel {
class CreatedList;
class CreatedOrg;
class CreatedUnit;
class DocumentChange;
class TemplateDatabase;
class UnitTemplate;
} // namespace kestrel

namespace kestrel::ui {

// The model reads the document directly; it keeps only what the document
// does not hold: the detail text of every platoon (which changes only when it
// is refreshed) and row hints that make finding an item's row cheap in a long list. Every edit goes through the
// operations below, which change the document and tell the views exactly
// which rows moved, appeared, disappeared or changed; only rebuild() and
// replaceDocument() reset the model.
//
// Every change of the document is a DocumentChange that the model hands to
// its change sink (the editor's undo stack), or applies at once without one.
// The model observes each change as it applies or reverts, so an undo or a
// redo shows exactly the rows that it changes.
class CreatedTreeModel : public QAbstractItemModel, public DocumentObserver {
    Q_OBJECT

public:
    CreatedTreeModel(CreatedList& document, const TemplateDatabase& templates, QObject* parent = nullptr);
    ~CreatedTreeModel() override;

    // --- reading ---------------------------------------------------------

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const CreatedList& document() const { return document_; }
    // The row "Created Units and Organizations".
    QModelIndex rootIndex() const;
    // The row of a created item of the document; the root for null.
    QModelIndex indexOf(const CreatedUnit* item) const;
    // The created item a row shows: the item itself, or for a detail row the
    // platoon above it; null for the root and invalid indexes.
    CreatedUnit* itemAt(const QModelIndex& index) const;
    static bool isDetailRow(const QModelIndex& index);
    // True for the rows of created items: the rows that can be renamed and
    // edited (not the root, not the detail rows).
    static bool isCreatedItem(const QModelIndex& index);

    // --- changing --------------------------------------------------------

    // Where the model's changes go; they are applied with the model as their
    // observer. Without a sink (null) each change is applied at once.
    using ChangeSink = std::function<void(std::unique_ptr<DocumentChange>)>;
    void setChangeSink(ChangeSink sink) { sink_ = std::move(sink); }
    // Hands the change to the sink, or applies it; nothing for null.
    void perform(std::unique_ptr<DocumentChange> change);

    // Renaming with Qt::EditRole on a created item: the item keeps the text
    // without its parenthesized groups (setName), and its row shows that name,
    // as the file will hold it. Refused (false) for other rows, for text that
    // the document cannot hold (characters outside printable Latin-1), and
    // for a name that would be empty or blank (checkRename), which is also
    // reported through renameRefused.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Brings the detail rows in the row's subtree up to date with the morale
    // and reference numbers of their platoons. A platoon whose template is no
    // longer found keeps its detail text.
    void refreshLabels(const QModelIndex& index);
    // setMorale on the row's item, then refreshLabels.
    void setMorale(const QModelIndex& index, int morale);
    // The chosen command rating for every leader of the row's subtree, each
    // in its own group of five (CreatedUnit::setCommandRating); then
    // refreshLabels.
    void setCommandRating(const QModelIndex& index, int rating);

    // The document's editing operations on the row's item. A moved, raised or
    // lowered item afterwards shows what a newly shown item shows: detail rows
    // for the templates found now.
    void moveUp(const QModelIndex& index);
    void moveDown(const QModelIndex& index);
    void moveToTop(const QModelIndex& index);
    void moveToBottom(const QModelIndex& index);
    void deleteItem(const QModelIndex& index);
    // The document's rule for the operation on the row's item; the refusal
    // that the operation has for a row that is no created item.
    EditRefusal check(EditOp op, const QModelIndex& index) const;
    // Raise and lower keep to check(); false, with nothing changed, when it
    // refuses.
    bool raise(const QModelIndex& index);
    bool lower(const QModelIndex& index);

    // Shows the document anew (after New, Open and Append).
    void rebuild();
    // Runs a change that replaces the document's content, then shows it anew;
    // the views let go of the old items before they are destroyed.
    void replaceDocument(const std::function<void()>& change);

    // --- dragging and dropping ------------------------------------------------

    // The type of a dragged created item: valid only within this model.
    static constexpr const char* kDragMimeType = "application/x-kestrelmoor-created-row";

    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction | Qt::CopyAction; }
    // Where a template dropped from the Available tree goes to be built and
    // added (the editor's Add commands); the mode follows Shift at the drop.
    using TemplateDropSink = std::function<void(const UnitTemplate&, ChoiceMode, TreePlace)>;
    void setTemplateDropSink(TemplateDropSink sink) { templateDropSink_ = std::move(sink); }
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    // A drop is allowed where the dragged item may move by the document's
    // rules (planRelocate): among its siblings, into the list of an
    // organization that may hold it, or at the top level. A dragged template
    // (a copy) may go wherever a build of it may stand (canHold).
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    // The move as one change ("Drag and Drop"), or the template handed to
    // the template drop sink; false when refused.
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    // --- observing changes as they apply or revert ---------------------------

    void aboutToRemove(CreatedOrg* parent, std::size_t first, std::size_t count) override;
    void removed(CreatedOrg* parent, std::size_t first, std::size_t count) override;
    void aboutToInsert(CreatedOrg* parent, std::size_t first, std::size_t count) override;
    void inserted(CreatedOrg* parent, std::size_t first, std::size_t count) override;
    void aboutToMove(CreatedOrg* fromParent, std::size_t from, CreatedOrg* toParent, std::size_t to) override;
    void moved(CreatedUnit& item) override;
    void renamed(CreatedUnit& item) override;
    void changed(CreatedUnit& item) override;
    void dateChanged() override;

signals:
    // A change applied or reverted the document's date.
    void documentDateChanged();
    // A created item was renamed in place.
    void itemRenamed(const QModelIndex& index);
    // A rename was refused by the document's rule; the message says why.
    void renameRefused(const QString& message);

private:
    // A detail row shows its platoon's template and the morale that it had
    // when the row was last refreshed.
    struct Detail {
        const UnitTemplate* unitTemplate = nullptr;
        int morale = 0;
    };

    enum class MoveKind { Up, Down, Top, Bottom };

    // Rows from this one on are remembered in rowHints_.
    static constexpr int kHintedRow = 16;

    QModelIndex itemIndex(const CreatedUnit& item, int row) const;
    void rememberRow(const CreatedUnit& item, int row) const;
    QModelIndex detailIndex(const CreatedUnit& platoon) const;
    using Siblings = ItemList;
    // The list that holds the item: its parent's children or the top level.
    const Siblings& siblingsOf(const CreatedUnit& item) const;
    int rowOf(const CreatedUnit& item) const;
    int siblingCount(const CreatedUnit& item) const;
    bool hasDetail(const CreatedUnit& item) const;

    void move(const QModelIndex& index, MoveKind kind);
    void forgetSubtree(const CreatedUnit& item);
    void showSubtreeAsNew(CreatedUnit& item);
    void computeAllDetails();
    void computeDetails(CreatedUnit& item);
    const UnitTemplate* platoonTemplate(const CreatedUnit& platoon) const;
    // The tree image with the content's id; nothing for kNoImage.
    QVariant image(int id) const;

    QModelIndex listIndex(const CreatedOrg* parent) const;
    // The change that a drop of the data at the place would make; null when
    // the place refuses it.
    std::unique_ptr<DocumentChange> planDrop(const QMimeData* data, int row, const QModelIndex& parent) const;
    // The template a drag from the Available tree carries; null for other data.
    const UnitTemplate* droppedTemplate(const QMimeData* data) const;
    // Where a build of the template dropped at the place goes; nothing where
    // it may not stand.
    std::optional<TreePlace> templatePlace(const UnitTemplate& unitTemplate, int row, const QModelIndex& parent) const;

    CreatedList& document_;
    const TemplateDatabase& templates_;
    ChangeSink sink_;
    TemplateDropSink templateDropSink_;
    // Whether the views were told of the move under way.
    bool moving_ = false;
    std::unordered_map<const CreatedUnit*, Detail> details_;
    mutable std::unordered_map<const CreatedUnit*, int> rowHints_;
    std::array<QIcon, 38> images_;
};

} // namespace kestrel::ui
