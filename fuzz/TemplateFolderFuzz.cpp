// A whole template folder: the input holds the files, separated by lines
// "%%", in the order platoon.obx (as plain text; the target scrambles it),
// company.oob up to army.oob, leader22.oob and company22.txt. The folder is
// loaded as at start-up, the Available catalogue of every nation is worked
// out and walked, and the last template is built once with a fixed seed in
// each choice mode; the build is written and must survive the organization
// file's write/read/write identity.
#include "FuzzSupport.h"

#include "support/OrgRoundTrip.h"
#include "support/ReaderProperties.h"

#include "builder/AddToDocument.h"
#include "builder/AvailableCatalog.h"
#include "builder/NameCatalog.h"
#include "builder/OrganizationBuilder.h"
#include "builder/UnitNumberPool.h"
#include "model/CreatedList.h"
#include "templates/ErrorLog.h"

#include <fstream>
#include <sstream>
#include <vector>

using namespace kestrel;

namespace {

// Builds larger than this are left out: they are correct but slow.
constexpr std::uint64_t kLargestFuzzedBuild = 2000;
// The Available items walked per nation.
constexpr int kWalkedItems = 2000;

std::vector<std::string> fileNames()
{
    std::vector<std::string> names;
    for (UnitLevel level = 0; level < kLevelCount; ++level)
        names.push_back(templateFileName(level, -1));
    names.emplace_back("leader22.oob");
    names.emplace_back("company22.txt");
    return names;
}

std::vector<std::string> sections(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find("\n%%\n", start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at + 1 - start));
        start = at + 4;
    }
}

std::string scrambled(const std::string& plain)
{
    std::istringstream in(plain);
    std::string out;
    std::string line;
    while (std::getline(in, line)) {
        scrambleLine(line);
        out += line + "\n";
    }
    return out;
}

void walk(const AvailableCatalog& catalog, NationId nation)
{
    std::vector<AvailableItem> pending{AvailableItem::nationItem(nation)};
    for (int visited = 0; !pending.empty() && visited < kWalkedItems; ++visited) {
        const AvailableItem item = pending.back();
        pending.pop_back();
        AvailableCatalog::text(item);
        AvailableCatalog::image(item);
        const auto children = catalog.children(item);
        if (catalog.hasChildren(item) == children.empty())
            fuzz::check("hasChildren disagrees with children", "Available catalogue");
        pending.insert(pending.end(), children.begin(), children.end());
    }
}

void build(const TemplateDatabase& database, const UnitTemplate& unitTemplate, ChoiceMode mode)
{
    NameCatalog names(Seeding::fixed(1));
    names.load(fuzz::scratchFolder());
    UnitNumberPool numbers(Seeding::fixed(1));
    OrganizationBuilder builder(names, numbers, Seeding::fixed(1));
    builder.setAskChoice(
        [](const OrgTemplate&, const SuborganizationEntry& entry, const std::string&) -> std::optional<std::size_t> {
            return entry.alternatives.size() / 2;
        });
    builder.setAskDescription([](const std::string& subject, const std::string&) -> DescriptionAnswer {
        return "Fuzzed " + subject.substr(0, 10);
    });
    CreatedList document;
    addFromTemplate(document, builder, unitTemplate, mode);
    std::ostringstream written;
    document.write(written);
    fuzz::check(test::orgWriteReadWriteDiffers(written.str()), "write/read/write identity of a build");
    (void)database;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path& folder = fuzz::scratchFolder();
    const std::vector<std::string> parts = sections(std::string(reinterpret_cast<const char*>(data), size));
    const std::vector<std::string> names = fileNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::ofstream out(folder / names[i], std::ios::binary | std::ios::trunc);
        if (i < parts.size())
            out << (i == 0 ? scrambled(parts[i]) : parts[i]);
    }

    std::ostringstream sink;
    ErrorLog log(sink);
    TemplateDatabase database;
    database.load(folder, log);
    if (database.size() < 500)
        fuzz::check(test::findDisagreesWithFirstMatch(database), "find as first match");

    AvailableCatalog catalog(database);
    for (NationId nation : catalog.nations()) {
        const auto reports = catalog.nationReports(nation);
        if (reports.size() > AvailableCatalog::kMaxReports + 1)
            fuzz::check("too many reports", "Available catalogue");
        catalog.logicalRowCount(nation);
        catalog.folderTemplates(nation);
        walk(catalog, nation);
    }

    if (database.size() > 0) {
        const UnitTemplate& last = *database.templates().back();
        if (largestBuildSize(last, kDefaultFilterDate) <= kLargestFuzzedBuild) {
            build(database, last, ChoiceMode::Automatic);
            build(database, last, ChoiceMode::User);
        }
    }
    return 0;
}
