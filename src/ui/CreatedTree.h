// The right tree of the main window: the document's created units and
// organizations below the root "Created Units and Organizations", and under
// every created platoon whose template exists a detail item with the
// template's name and the platoon's morale.
#pragma once

#include <QIcon>
#include <QTreeView>

#include <vector>

class QStandardItem;
class QStandardItemModel;

namespace kestrel {
class CreatedList;
class CreatedUnit;
class TemplateDatabase;
} // namespace kestrel

namespace kestrel::ui {

class CreatedTree : public QTreeView {
    Q_OBJECT

public:
    static constexpr const char* kRootText = "Created Units and Organizations";

    explicit CreatedTree(QWidget* parent = nullptr);

    // Shows the document anew: the root expanded, its items collapsed.
    void rebuild(const CreatedList& document, const TemplateDatabase& database);

    // The created item that a tree item shows, or null (the root).
    CreatedUnit* createdItemAt(const QModelIndex& index) const;
    // The created item of the selection when it may be edited, else null.
    CreatedUnit* selectedCreatedItem() const;
    // A created item is selected, and not as a platoon's detail item (which
    // carries the same created item as its parent).
    bool hasEditableSelection() const { return selectedCreatedItem() != nullptr; }

signals:
    void selectionStateChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QStandardItem* appendRoot();
    QIcon image(int index) const;

    QStandardItemModel* model_;
    std::vector<QIcon> images_;
};

} // namespace kestrel::ui
