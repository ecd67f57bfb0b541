// The texts and the preselection with which a user is asked to choose an
// alternative of a suborganization entry.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace kestrel {

class UnitTemplate;
struct SuborganizationEntry;

// The template's name at 100 percent; otherwise "(", the probability, "%) "
// and the name.
std::string alternativeLabel(int probability, const UnitTemplate& unitTemplate);

// The line offered first: the first alternative when the probabilities add up
// to 100 or more, otherwise none.
std::optional<std::size_t> preselectedAlternative(const SuborganizationEntry& entry);

} // namespace kestrel
