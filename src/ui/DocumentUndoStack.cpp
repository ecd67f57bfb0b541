/*
 * Puts each DocumentChange on a QUndoStack as a command that applies and reverts it on the
 * document, with the Created tree's model as its observer. QUndoStack::push calls redo at once, so
 * pushing a change is also what applies it. Every later undo or redo emits changeReplayed with the
 * change's subject.
 */
#include "ui/DocumentUndoStack.h"

#include "ui/CreatedTreeModel.h"

#include "model/DocumentChange.h"

#include <QUndoCommand>

namespace kestrel::ui {

class DocumentUndoCommand : public QUndoCommand {
public:
    DocumentUndoCommand(DocumentUndoStack& stack, std::unique_ptr<DocumentChange> change)
        : stack_(stack), change_(std::move(change))
    {
        setText(QString::fromStdString(change_->name()));
    }

    // The first call comes from push and only applies the change. Later calls are real redos and
    // emit changeReplayed, so the window is told about replays but not about the first apply.
    void redo() override
    {
        change_->apply(stack_.document_, &stack_.model_);
        if (pushed_)
            emit stack_.changeReplayed(change_->subject());
        pushed_ = true;
    }

    void undo() override
    {
        change_->revert(stack_.document_, &stack_.model_);
        emit stack_.changeReplayed(change_->subject());
    }

private:
    DocumentUndoStack& stack_;
    std::unique_ptr<DocumentChange> change_;
    bool pushed_ = false;
};

DocumentUndoStack::DocumentUndoStack(CreatedList& document, CreatedTreeModel& model, QObject* parent)
    : QUndoStack(parent), document_(document), model_(model)
{
}

void DocumentUndoStack::pushChange(std::unique_ptr<DocumentChange> change)
{
    // The QUndoStack takes ownership of the new command.
    if (change)
        push(new DocumentUndoCommand(*this, std::move(change)));
}

} // namespace kestrel::ui
