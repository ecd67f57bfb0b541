// A game folder loaded for work, and the document worked on with it: what the
// editor and every orgtool subcommand start from.
#pragma once

#include "builder/RandomSource.h"

#include "templates/DomainCodes.h"
#include "templates/ErrorLogPlace.h"
#include "templates/TemplateProblem.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrel {

class CreatedList;
class ErrorLog;
class NameCatalog;
class OrganizationBuilder;
class TemplateDatabase;
class UnitNumberPool;

// Loading follows the editor's start-up order: the folder's error log is
// created anew (only for a folder that holds template files, so that a start
// elsewhere leaves no empty log behind; where it goes is errorLogPath's rule), the templates load into the
// database (their tolerated problems go to the log, which is then flushed),
// then the name lists. The
// name lists, the unit number pool and the builder draw from sources seeded
// as `seeding` says, so a fixed seed makes every build of the run repeatable;
// the number pool lives as long as the workspace, so numbers stay unique for
// the whole run. The builder asks nothing until its owner sets its questions.
class Workspace {
public:
    // What load() reads: only the templates (the error log and the database),
    // or everything a build needs besides.
    enum class Parts { Templates, All };

    explicit Workspace(std::filesystem::path folder, Seeding seeding = Seeding::fromClock());
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // Loads the folder. Returns the message of the first record that
    // could not be read, for the caller to show; what was loaded before it
    // stays, and the loading goes on with the next step.
    std::optional<std::string> load(Parts parts = Parts::All);
    // The steps of load(), for a caller that shows something between them.
    // Each replaces what the step loaded before (a reload reads the files
    // anew, never twice): the templates, with the error log and its problems,
    // and the name lists. The database stays the same object, so references
    // to it stay valid, but every template pointer taken before a reload
    // dangles after it; the document refers to templates by level and
    // reference number only, so it stays valid, and its items whose template
    // is gone show as items of unknown templates do. The number pool keeps
    // the numbers drawn, so new units never repeat earlier ones.
    std::optional<std::string> loadTemplates();
    void loadNameLists();

    // What the last loadTemplates() tolerated or stopped at: the error log's
    // entries, then its fatal error, if any.
    const std::vector<TemplateProblem>& problems() const;

    const std::filesystem::path& folder() const { return folder_; }
    // Where the templates' error log was written; empty when it was not.
    const std::filesystem::path& errorLogFile() const { return errorLogPath_; }
    // Where the log went, for the user: "Error log: PATH", or "Error log: not
    // written" when the folder holds templates but the log had nowhere to go
    // (its name taken by a link or something else than a file, no place the
    // user may write); empty before loading and for a folder without templates.
    std::string errorLogLine() const;
    // True when the log went somewhere else than into the game folder, or
    // nowhere: the user is told so.
    bool errorLogElsewhere() const;
    // Chooses the log's place with these instead of the process's own.
    void setErrorLogPlaces(const ErrorLogPlaces& places) { logPlaces_ = places; }
    Seeding seeding() const { return seeding_; }

    const TemplateDatabase& database() const { return *database_; }
    NameCatalog& names() const { return *names_; }
    UnitNumberPool& numbers() const { return *numbers_; }
    OrganizationBuilder& builder() const { return *builder_; }

    // The document; it stays the same object for the workspace's life.
    CreatedList& document() const { return *document_; }
    // The date that the Available tree and the builds filter by: the
    // document's date, which a file read or a date change sets.
    MonthYear filterDate() const;

private:
    std::filesystem::path folder_;
    Seeding seeding_;
    std::unique_ptr<ErrorLog> errorLog_;
    std::filesystem::path errorLogPath_;
    std::optional<ErrorLogPlaces> logPlaces_;
    bool logWanted_ = false;
    std::unique_ptr<TemplateDatabase> database_;
    std::unique_ptr<NameCatalog> names_;
    std::unique_ptr<UnitNumberPool> numbers_;
    std::unique_ptr<OrganizationBuilder> builder_;
    std::unique_ptr<CreatedList> document_;
};

} // namespace kestrel
