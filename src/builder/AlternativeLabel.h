// The text that names one alternative of a suborganization entry.
#pragma once

#include <string>

namespace kestrel {

class UnitTemplate;

// The template's name alone for a certain alternative (100 percent);
// otherwise "(" probability "%) " and the name, e.g. "(25%) Tank Company".
// The Available tree and the choice dialog label alternatives with it.
std::string alternativeLabel(int probability, const UnitTemplate& unitTemplate);

} // namespace kestrel
