// What every document change shares: its name and the rules of where an item
// may stand. Each kind of change has its own file, named after it
// (MoveChange.cpp, InsertChange.cpp, ...).
#include "model/DocumentChange.h"

#include "model/CreatedList.h"
#include "model/CreatedOrg.h"
#include "templates/UnitTemplate.h"

namespace kestrel {

std::string changeName(EditOp op)
{
    switch (op) {
    case EditOp::MoveUp: return "Move Up";
    case EditOp::MoveDown: return "Move Down";
    case EditOp::MoveToTop: return "Move to Top";
    case EditOp::MoveToBottom: return "Move to Bottom";
    case EditOp::Delete: return "Delete";
    case EditOp::Raise: return "Raise";
    case EditOp::Lower: return "Lower";
    case EditOp::Rename: return "Rename";
    case EditOp::Morale: return "Change Morale";
    case EditOp::CommandRating: return "Change Command Rating";
    }
    return {};
}

std::size_t positionOf(const CreatedList& document, const CreatedUnit& item)
{
    return document.positionOf(item);
}

bool canHold(const CreatedOrg* parent, const CreatedUnit& item)
{
    return parent == nullptr || (parent->level > item.level && parent->side() == item.side());
}

bool canHold(const CreatedOrg* parent, const UnitTemplate& unitTemplate)
{
    return parent == nullptr || (parent->level > unitTemplate.level && parent->side() == sideOf(unitTemplate.nation()));
}

} // namespace kestrel
