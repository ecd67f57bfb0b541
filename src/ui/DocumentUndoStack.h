// The editor's history: every change of the document is a core
// DocumentChange on a QUndoStack, applied and reverted with the Created
// tree's model as its observer, so that the tree shows exactly what changes.
#pragma once

#include <QUndoStack>

#include <memory>

namespace kestrel {
class CreatedList;
class CreatedUnit;
class DocumentChange;
} // namespace kestrel

namespace kestrel::ui {

class CreatedTreeModel;

class DocumentUndoStack : public QUndoStack {
    Q_OBJECT

public:
    DocumentUndoStack(CreatedList& document, CreatedTreeModel& model, QObject* parent = nullptr);

    // Applies the change and keeps it as the newest step; nothing for null.
    void pushChange(std::unique_ptr<DocumentChange> change);

    CreatedList& document() const { return document_; }
    CreatedTreeModel& model() const { return model_; }

signals:
    // An undo or a redo (not the first apply) showed the change; the item it
    // is about, which may now be out of the document; null for the date.
    void changeReplayed(kestrel::CreatedUnit* subject);

private:
    friend class DocumentUndoCommand;

    CreatedList& document_;
    CreatedTreeModel& model_;
};

} // namespace kestrel::ui
