// Expanding a template into a new tree of created units and organizations.
#pragma once

#include "builder/ChoiceMode.h"
#include "builder/NamePattern.h"
#include "builder/RandomSource.h"

#include "templates/DomainCodes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kestrel {

class CreatedOrg;
class CreatedUnit;
class NameCatalog;
class OrgTemplate;
class UnitNumberPool;
class UnitTemplate;
struct SuborganizationEntry;

// Asks the user which alternative of the entry to build for the organization
// (its template, and its name as built so far: the template's markers already
// expanded); the index counts from 0 in list order, none (or an index beyond
// the list) builds nothing for the entry.
using AskChoice = std::function<ChoiceAnswer(const OrgTemplate& organization, const SuborganizationEntry& entry,
                                             const std::string& organizationName)>;

// Builds created items from templates, either drawing every decision or asking
// the user through the two callbacks. The builder keeps only its choice
// source between builds; the name catalogue and the unit number pool belong
// to its owner and are shared by every build of the run.
class OrganizationBuilder {
public:
    OrganizationBuilder(NameCatalog& catalog, UnitNumberPool& numbers, Seeding seeding = Seeding::fromClock());
    OrganizationBuilder(const OrganizationBuilder&) = delete;
    OrganizationBuilder& operator=(const OrganizationBuilder&) = delete;

    void setAskChoice(AskChoice askChoice) { askChoice_ = std::move(askChoice); }
    void setAskDescription(AskDescription askDescription) { naming_.askDescription = std::move(askDescription); }

    // A new top-level item for the template; only the suborganization
    // entries whose date range holds the filter date are built. Nothing (null)
    // for a template that oversizedBuildMessage refuses. A build with user
    // choices gives nothing when the user stops it; when the user leaves the
    // rest to the draws, it goes on as a build with automatic choices would
    // from that decision on.
    std::unique_ptr<CreatedUnit> buildWithAutoChoices(const UnitTemplate& unitTemplate, MonthYear filterDate);
    std::unique_ptr<CreatedUnit> buildWithUserChoices(const UnitTemplate& unitTemplate, MonthYear filterDate);

    // The item for the template, under the given parent (which the caller
    // appends it to), with its whole subtree. Without a name the item is named
    // from the template's name (organizations) or as an independent unit
    // (platoons). Sub-units are built depth first, each named and completed
    // before the next entry of its parent is visited; the pending
    // organizations are kept on a stack of their own rather than the call
    // stack, so that no chain of templates is too deep to build.
    std::unique_ptr<CreatedUnit> buildItem(ChoiceMode mode, MonthYear filterDate, const UnitTemplate& unitTemplate,
                                           std::string_view parentDesignation, CreatedOrg* parent,
                                           const std::string* name);

    bool choiceSourceCreated() const { return choiceSource_.created(); }

private:
    struct PendingOrg;
    class Build;

    LazyRandomSource choiceSource_;
    NamingContext naming_;
    AskChoice askChoice_;
};

// The most items one build may create.
inline constexpr std::uint64_t kMaxBuildSize = 10'000'000;
inline constexpr const char* kBuildTooLargeTitle = "Build Too Large";

// The most items a build of the template at the filter date can create: its
// own item and, for every entry in date range, the largest build among the
// entry's alternatives. Worked out once per organization template however
// often it appears, so a chain of templates that each hold two of the one
// before costs no more than the chain is long. Saturates at UINT64_MAX.
std::uint64_t largestBuildSize(const UnitTemplate& unitTemplate, MonthYear filterDate);

// The message that refuses a build of more than kMaxBuildSize items, or
// nothing when the build may go ahead.
std::optional<std::string> oversizedBuildMessage(const UnitTemplate& unitTemplate, MonthYear filterDate);
// The same for several templates built by one command, which share one
// budget of kMaxBuildSize items: a template too large on its own is refused
// as above, templates too large together with one message naming them all.
std::optional<std::string> oversizedBuildMessage(std::span<const UnitTemplate* const> templates, MonthYear filterDate);

// The name of a platoon built on its own when no other name applies.
inline constexpr const char* kIndependentUnitName = "Independent Unit";

} // namespace kestrel
