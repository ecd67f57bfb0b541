// Turning drawn numbers into decisions.
#pragma once

#include "builder/RandomSource.h"

#include "templates/UnitTemplate.h"

#include <string>
#include <vector>

namespace kestrel {

// 0..99: the integer part of next() x 100.
int percentDraw(RandomSource& source);

// The alternative whose range of draws holds the draw: probabilities are
// consecutive ranges in list order, starting at 0. Null when the draw lies
// beyond the sum of the probabilities, so that nothing is built.
const UnitAlternative* chooseAlternative(std::span<const UnitAlternative> alternatives, int draw);

// One entry at a position drawn with equal chance; null for an empty list,
// which consumes no number.
const std::string* pickUniform(const std::vector<std::string>& entries, RandomSource& source);

// One entry by reservoir sampling, consuming one number per entry; the empty
// text for an empty list.
std::string pickReservoir(const std::vector<std::string>& entries, RandomSource& source);

} // namespace kestrel
