// Every problem of a game folder's templates that the editor's problems
// panel lists: what loading tolerated or stopped at, then the "Internal Data
// Error" reports of the Available tree at a date.
#pragma once

#include "templates/TemplateProblem.h"

#include <vector>

namespace kestrel {

class AvailableCatalog;

// The load's problems, then, nation by nation, the reports that filling each
// nation at the catalogue's date gives (warnings about the template listed
// in the nation's folder whose subtree lacks the subunits; no file, since
// templates do not remember theirs). The catalogue keeps what it works out,
// so the Available tree's own catalogue fills its nations at no extra cost.
std::vector<TemplateProblem> templateProblems(const std::vector<TemplateProblem>& loadProblems,
                                              const AvailableCatalog& catalog);

} // namespace kestrel
