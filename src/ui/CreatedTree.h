// The right tree of the main window: the document's created units and
// organizations below the root "Created Units and Organizations", and under
// every created platoon whose template exists a detail item with the
// template's name and the platoon's morale. The rows come from the
// CreatedTreeModel, which the edit commands change row by row.
#pragma once

#include "ui/EditorTreeView.h"

#include <functional>
#include <unordered_set>

namespace kestrel {
class CreatedList;
class CreatedUnit;
class TemplateDatabase;
} // namespace kestrel

namespace kestrel::ui {

class CreatedTreeModel;

class CreatedTree : public EditorTreeView {
    Q_OBJECT

public:
    CreatedTree(CreatedList& document, const TemplateDatabase& database, QWidget* parent = nullptr);
    ~CreatedTree() override;

    CreatedTreeModel& treeModel() const { return *model_; }

    // Shows the document anew, after `change` (if any) has replaced or
    // extended its content: the root expanded, its items collapsed.
    void rebuild(const std::function<void()>& change = {});

    // Shows the rows anew after the templates were loaded again (the detail
    // rows show the platoons' templates), with the same items expanded and
    // the same row selected.
    void refreshTemplates();

    // The created item that a row shows (a detail row shows its platoon's),
    // or null for the root.
    CreatedUnit* createdItemAt(const QModelIndex& index) const;
    // The row of the selected created item when it may be edited: a created
    // item is selected, and not as a platoon's detail item (which carries the
    // same created item as its parent). Invalid otherwise.
    QModelIndex editableSelection() const;
    CreatedUnit* selectedCreatedItem() const { return createdItemAt(editableSelection()); }
    bool hasEditableSelection() const { return editableSelection().isValid(); }
    // The row's rectangle on the screen, for a question about it; empty when
    // the row is out of sight.
    QRect rowOnScreen(const QModelIndex& index) const;

    // Selects the row and shows it collapsed, with nothing below it expanded,
    // its parents expanded so that it can be seen.
    void selectCollapsed(const QModelIndex& index);

    // Expands the row (the root or a created organization) and every
    // organization with children below it; platoons keep their detail rows
    // folded. The view only notes each row and lays itself out once at the
    // end, so a million items take one pass, not one layout per row.
    void expandSubtree(const QModelIndex& index);
    // Collapses the row and everything expanded below it, in one layout of
    // the view; the root stays expanded, so for the root only it shows.
    void collapseSubtree(const QModelIndex& index);
    // Whether Expand or Collapse Subtree has something to act on at the row:
    // the root or a created organization with children.
    bool hasSubtree(const QModelIndex& index) const;
    // Starts renaming the selected item in place; false when the selection
    // may not be edited.
    bool startRename();

    // A row under a collapsed parent has nothing to repaint: the view is not
    // asked to look for it among the rows it shows (a morale change reaches
    // every detail row of a subtree, and each search would go through all
    // the rows on show).
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;

signals:
    // The selection, or what the selected row carries, may have changed.
    void selectionStateChanged();
    // The Delete key was pressed in the tree.
    void deleteKeyPressed();

protected:
    // Renaming starts only on the selected created item, and a click starts
    // it only on the label, not on the image.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void forgetExpanded(const QModelIndex& parent, int first, int last);

    CreatedTreeModel* model_;
    // The created items whose rows are expanded (shown or hidden under a
    // collapsed parent), so that a moved subtree can be collapsed without
    // visiting all of it.
    std::unordered_set<const CreatedUnit*> expanded_;
};

} // namespace kestrel::ui
