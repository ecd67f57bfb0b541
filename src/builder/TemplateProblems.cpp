/*
 * Copies the load's problems, then appends one problem for each report the catalogue gives, nation
 * by nation, each text prefixed with the report caption.
 */
#include "builder/TemplateProblems.h"

#include "builder/AvailableCatalog.h"

#include "templates/UnitTemplate.h"

namespace kestrel {

std::vector<TemplateProblem> templateProblems(const std::vector<TemplateProblem>& loadProblems,
                                              const AvailableCatalog& catalog)
{
    std::vector<TemplateProblem> problems = loadProblems;
    for (const NationId nation : catalog.nations()) {
        catalog.forEachNationReport(nation, [&](const UnitTemplate* about, const std::string& text) {
            TemplateProblem& problem = problems.emplace_back();
            // A report about no template leaves the problem's level and reference number at their
            // defaults.
            if (about != nullptr) {
                problem.level = about->level;
                problem.referenceNumber = about->referenceNumber;
            }
            problem.text = std::string(AvailableCatalog::kReportCaption) + ": " + text;
        });
    }
    return problems;
}

} // namespace kestrel
