#include "builder/Workspace.h"

#include "builder/NameCatalog.h"
#include "builder/OrganizationBuilder.h"
#include "builder/UnitNumberPool.h"

#include "model/CreatedList.h"
#include "templates/ErrorLog.h"
#include "templates/GameFolder.h"
#include "templates/RecordReaders.h"
#include "templates/TemplateDatabase.h"

namespace kestrel {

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

std::optional<std::string> Workspace::load(Parts parts)
{
    auto fatal = loadTemplates();
    if (parts == Parts::All)
        loadNameLists();
    return fatal;
}

std::optional<std::string> Workspace::loadTemplates()
{
    // Only a game folder gets an error log: a start anywhere else leaves no
    // empty log behind.
    errorLog_ = holdsTemplateFiles(folder_) ? std::make_unique<ErrorLog>(folder_ / ErrorLog::kFileName)
                                            : std::make_unique<ErrorLog>();
    database_->setKeyText(std::string(kPlatoonKeyText));
    auto fatal = database_->load(folder_, *errorLog_);
    errorLog_->flush();
    return fatal;
}

void Workspace::loadNameLists()
{
    names_->load(folder_);
}

} // namespace kestrel
