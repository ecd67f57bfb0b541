/*
 * Owns everything one working session needs, all created once in the constructor: the template
 * database, name catalog, unit number pool, organization builder and the document. The builder is
 * handed references to the name catalog and number pool, so those objects must outlive it, which
 * the shared lifetime of the members ensures. load() runs loadTemplates() and then, for
 * Parts::All, loadNameLists(). Each loadTemplates() resets the error-log state (the log object,
 * its path and whether one was wanted), and problems(), errorLogLine() and errorLogElsewhere()
 * report from that state.
 */
#include "builder/Workspace.h"

#include "builder/NameCatalog.h"
#include "builder/OrganizationBuilder.h"
#include "builder/UnitNumberPool.h"

#include "model/CreatedList.h"
#include "templates/ErrorLog.h"
#include "templates/ErrorLogPlace.h"
#include "templates/GameFolder.h"
#include "templates/PortableFile.h"
#include "templates/RecordReaders.h"
#include "templates/TemplateDatabase.h"

#include <system_error>

namespace kestrel {

// names_ and numbers_ are declared before builder_, so they are already built when the builder
// takes references to them.
Workspace::Workspace(std::filesystem::path folder, Seeding seeding)
    : folder_(std::move(folder)),
      seeding_(seeding),
      database_(std::make_unique<TemplateDatabase>()),
      names_(std::make_unique<NameCatalog>(seeding)),
      numbers_(std::make_unique<UnitNumberPool>(seeding)),
      builder_(std::make_unique<OrganizationBuilder>(*names_, *numbers_, seeding)),
      document_(std::make_unique<CreatedList>())
{
}

Workspace::~Workspace() = default;

MonthYear Workspace::filterDate() const
{
    return document_->date;
}

std::optional<std::string> Workspace::load(Parts parts)
{
    // Only the templates step can report a fatal message, so it is the one returned; the name
    // lists are still loaded after it.
    auto fatal = loadTemplates();
    if (parts == Parts::All)
        loadNameLists();
    return fatal;
}

std::optional<std::string> Workspace::loadTemplates()
{
    // Only a game folder gets an error log: a start anywhere else leaves no
    // empty log behind.
    errorLogPath_.clear();
    // A log with no file is made first, so errorLog_ is never null when the database loads, even
    // when no file is wanted or none could be opened.
    errorLog_ = std::make_unique<ErrorLog>();
    logWanted_ = holdsTemplateFiles(folder_);
    if (logWanted_) {
        // Places set through setErrorLogPlaces take precedence over the process's own.
        const ErrorLogPlaces places = logPlaces_ ? *logPlaces_ : ErrorLogPlaces::ofThisProcess();
        std::filesystem::path path = errorLogPath(folder_, places);
        if (!path.empty() && prepareErrorLogFolder(path, places)) {
            errorLog_ = std::make_unique<ErrorLog>(path);
            // The path is kept only once the file is open, so errorLogLine() reports "not written"
            // for a log that could not be opened.
            if (errorLog_->isOpen())
                errorLogPath_ = std::move(path);
        }
    }
    // Cleared first so that a reload replaces the templates instead of adding to them.
    database_->clear();
    database_->setKeyText(std::string(kPlatoonKeyText));
    auto fatal = database_->load(folder_, *errorLog_);
    errorLog_->flush();
    return fatal;
}

const std::vector<TemplateProblem>& Workspace::problems() const
{
    static const std::vector<TemplateProblem> none;
    // errorLog_ is null until the first loadTemplates(); the static empty vector gives a reference
    // that stays valid.
    return errorLog_ ? errorLog_->problems() : none;
}

std::string Workspace::errorLogLine() const
{
    if (!logWanted_)
        return {};
    return errorLogPath_.empty() ? "Error log: not written" : "Error log: " + portable::pathText(errorLogPath_);
}

bool Workspace::errorLogElsewhere() const
{
    // With the error_code overload, a failed comparison does not throw; equivalent() then returns
    // false, so the log counts as elsewhere.
    std::error_code error;
    return logWanted_
           && (errorLogPath_.empty() || !std::filesystem::equivalent(errorLogPath_.parent_path(), folder_, error));
}

void Workspace::loadNameLists()
{
    names_->load(folder_);
}

} // namespace kestrel
