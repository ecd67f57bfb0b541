#include "EditRules.h"

namespace kestrel {

std::string_view refusalText(EditRefusal refusal)
{
    switch (refusal) {
    case EditRefusal::None: break;
    case EditRefusal::CannotRaise: return "Selected unit or organization cannot be raised";
    case EditRefusal::CannotLower: return "Selected unit or organization cannot be lowered";
    case EditRefusal::NoLeaders: return "Selected unit or organization has no leaders";
    }
    return {};
}

} // namespace kestrel
