// Every problem of a game folder's templates that the editor's problems
// panel lists: what loading tolerated or stopped at, then the "Internal Data
// Error" reports of the Available tree at a date.
#pragma once

#include "templates/DomainCodes.h"
#include "templates/TemplateProblem.h"

#include <vector>

namespace kestrel {

class Workspace;

// The workspace's load problems, then, nation by nation, the reports that
// filling each nation at the date gives (warnings about the template listed
// in the nation's folder whose subtree lacks the subunits; no file, since
// templates do not remember theirs).
std::vector<TemplateProblem> templateProblems(const Workspace& workspace, MonthYear date);

} // namespace kestrel
