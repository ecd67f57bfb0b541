#include "builder/OrganizationBuilder.h"

#include "builder/NameCatalog.h"
#include "builder/RandomChoice.h"

#include "model/CreatedOrg.h"
#include "templates/UnitTemplate.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <vector>

namespace kestrel {

namespace {

// What an organization's first entry is compared with: no alternatives.
const SuborganizationEntry kNoEntry;

// The organization shown with the description question of a top item.
const std::string kNoOrganization;

constexpr std::uint64_t kUnbounded = std::numeric_limits<std::uint64_t>::max();

std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b)
{
    return a > kUnbounded - b ? kUnbounded : a + b;
}

} // namespace

std::uint64_t largestBuildSize(const UnitTemplate& unitTemplate, MonthYear filterDate)
{
    const OrgTemplate* top = unitTemplate.asOrgTemplate();
    if (top == nullptr)
        return 1;
    // Children first, on a stack of its own, as chains of templates can be
    // long. A template met again while it is still open holds itself, which
    // loaded files cannot make, and counts as unbounded.
    std::unordered_map<const OrgTemplate*, std::optional<std::uint64_t>> sizes;
    std::vector<std::pair<const OrgTemplate*, bool>> stack{{top, false}};
    while (!stack.empty()) {
        const auto [org, childrenDone] = stack.back();
        stack.pop_back();
        if (!childrenDone) {
            if (!sizes.try_emplace(org).second)
                continue;
            stack.emplace_back(org, true);
            for (const SuborganizationEntry& entry : org->entries) {
                if (!entry.inDateRange(filterDate))
                    continue;
                for (const UnitAlternative& alternative : entry.alternatives) {
                    const OrgTemplate* nested = alternative.unitTemplate ? alternative.unitTemplate->asOrgTemplate()
                                                                         : nullptr;
                    if (nested && !sizes.contains(nested))
                        stack.emplace_back(nested, false);
                }
            }
            continue;
        }
        std::uint64_t size = 1;
        for (const SuborganizationEntry& entry : org->entries) {
            if (!entry.inDateRange(filterDate))
                continue;
            std::uint64_t largest = 0;
            for (const UnitAlternative& alternative : entry.alternatives) {
                if (!alternative.unitTemplate)
                    continue;
                std::uint64_t built = 1;
                if (const OrgTemplate* nested = alternative.unitTemplate->asOrgTemplate())
                    built = sizes[nested].value_or(kUnbounded);
                largest = std::max(largest, built);
            }
            size = saturatingAdd(size, largest);
        }
        sizes[org] = size;
    }
    return *sizes[top];
}

std::optional<std::string> oversizedBuildMessage(const UnitTemplate& unitTemplate, MonthYear filterDate)
{
    const UnitTemplate* const one[] = {&unitTemplate};
    return oversizedBuildMessage(one, filterDate);
}

std::optional<std::string> oversizedBuildMessage(std::span<const UnitTemplate* const> templates, MonthYear filterDate)
{
    std::uint64_t total = 0;
    std::string names;
    for (std::size_t i = 0; i < templates.size(); ++i) {
        const std::uint64_t size = largestBuildSize(*templates[i], filterDate);
        if (size > kMaxBuildSize)
            return "Cannot build " + std::string(templates[i]->name) + ": it would create up to " + std::to_string(size)
                   + " units, more than the " + std::to_string(kMaxBuildSize) + " one build may create";
        total = saturatingAdd(total, size);
        if (i > 0)
            names += i + 1 == templates.size() ? " and " : ", ";
        names += templates[i]->name;
    }
    if (total <= kMaxBuildSize)
        return std::nullopt;
    return "Cannot build " + names + " together: they would create up to " + std::to_string(total)
           + " units, more than the " + std::to_string(kMaxBuildSize) + " one build may create";
}

// An organization whose entries are still being visited.
struct OrganizationBuilder::PendingOrg {
    CreatedOrg* org;
    const OrgTemplate* orgTemplate;
    // What the organization's name pattern produced; handed to its sub-units.
    std::string designation;
    std::size_t nextEntry = 0;
    // The last entry in date range, and the alternative decided for it (drawn
    // or chosen); an entry with the same alternatives takes the same one.
    const SuborganizationEntry* previous = &kNoEntry;
    std::optional<std::size_t> choice = 0;
};

// One build: its mode, its filter date and the organizations still open. A
// build with user choices turns automatic when the user leaves the rest to
// the draws, and ends when the user stops it.
class OrganizationBuilder::Build {
public:
    Build(OrganizationBuilder& builder, ChoiceMode mode, MonthYear filterDate)
        : builder_(builder), mode_(mode), filterDate_(filterDate)
    {
    }

    std::unique_ptr<CreatedUnit> run(const UnitTemplate& unitTemplate, std::string_view parentDesignation,
                                     CreatedOrg* parent, const std::string* name)
    {
        std::unique_ptr<CreatedUnit> item = createItem(unitTemplate, parentDesignation, parent, name);
        while (!pending_.empty() && !stopped_)
            visitNextEntry();
        // A stopped build drops what it has built. Only user choices can stop
        // it, and those draw no unit numbers, so the pool holds none of it.
        if (stopped_)
            return nullptr;
        return item;
    }

private:
    bool automatic() const { return mode_ == ChoiceMode::Automatic; }

    // The pattern expanded for a unit of the organization (none for the top
    // item of the build).
    ExpandedName expand(std::string_view pattern, std::string_view parentDesignation, const UnitTemplate& unitTemplate,
                        const CreatedOrg* organization)
    {
        ExpandedName expanded = expandNamePattern(pattern, parentDesignation, unitTemplate, mode_, builder_.naming_,
                                                  organization ? organization->name.str() : kNoOrganization);
        follow(expanded.flow);
        return expanded;
    }

    void follow(BuildFlow flow)
    {
        if (flow == BuildFlow::Stop)
            stopped_ = true;
        else if (flow == BuildFlow::AutomaticForTheRest)
            mode_ = ChoiceMode::Automatic;
    }

    // Creates and names the item; an organization is queued for its entries.
    std::unique_ptr<CreatedUnit> createItem(const UnitTemplate& unitTemplate, std::string_view parentDesignation,
                                            CreatedOrg* parent, const std::string* name)
    {
        std::unique_ptr<CreatedUnit> item = CreatedUnit::create(unitTemplate.level, parent);
        item->referenceNumber = unitTemplate.referenceNumber;
        CreatedOrg* org = item->asOrg();
        if (!org) {
            item->setName(platoonName(unitTemplate, parentDesignation, parent, name));
            return item;
        }
        ExpandedName expanded = expand(name ? std::string_view(*name) : std::string_view(unitTemplate.name),
                                       parentDesignation, unitTemplate, parent);
        item->setName(expanded.name);
        if (const OrgTemplate* orgTemplate = unitTemplate.asOrgTemplate())
            pending_.push_back(PendingOrg{org, orgTemplate, std::move(expanded.designation)});
        return item;
    }

    std::string platoonName(const UnitTemplate& unitTemplate, std::string_view parentDesignation,
                            const CreatedOrg* parent, const std::string* name)
    {
        if (automatic() && unitTemplate.kindDigit() == kLeaderKind) {
            std::string text = name ? *name : std::string();
            if (!text.empty())
                text += ' ';
            text += builder_.naming_.catalog.pickLeaderName(unitTemplate.nation());
            return text;
        }
        if (name)
            return expand(*name, parentDesignation, unitTemplate, parent).name;
        return kIndependentUnitName;
    }

    void visitNextEntry()
    {
        PendingOrg& pending = pending_.back();
        const auto& entries = pending.orgTemplate->entries;
        if (pending.nextEntry >= entries.size()) {
            pending_.pop_back();
            return;
        }
        const SuborganizationEntry& entry = entries[pending.nextEntry++];
        if (!entry.inDateRange(filterDate_))
            return;
        if (!entry.sameAlternatives(*pending.previous))
            decide(pending, entry);
        if (stopped_)
            return;
        pending.previous = &entry;

        const UnitAlternative* alternative = chosenAlternative(pending, entry);
        if (!alternative || !alternative->unitTemplate)
            return;
        const UnitTemplate& subTemplate = *alternative->unitTemplate;
        CreatedOrg* org = pending.org;
        // The label's own expansion gives the sub-unit's name pattern; creating
        // the sub-unit may queue it, so the pending entry is not used after.
        const ExpandedName first = expand(entry.label, pending.designation, subTemplate, org);
        if (stopped_)
            return;
        org->appendChild(createItem(subTemplate, first.designation, org, &first.name));
    }

    void decide(PendingOrg& pending, const SuborganizationEntry& entry)
    {
        const auto& alternatives = entry.alternatives;
        if (!automatic()) {
            if (alternatives.size() == 1 && alternatives.front().probability == 100) {
                pending.choice = 0;
                return;
            }
            if (!builder_.askChoice_) {
                pending.choice.reset();
                return;
            }
            const ChoiceAnswer answer = builder_.askChoice_(*pending.orgTemplate, entry, pending.org->name.str());
            follow(answer.flow);
            if (answer.flow != BuildFlow::AutomaticForTheRest) {
                pending.choice = answer.alternative;
                return;
            }
        }
        const UnitAlternative* drawn = chooseAlternative(alternatives, percentDraw(builder_.choiceSource_.get()));
        if (drawn)
            pending.choice = static_cast<std::size_t>(drawn - alternatives.data());
        else
            pending.choice.reset();
    }

    static const UnitAlternative* chosenAlternative(const PendingOrg& pending, const SuborganizationEntry& entry)
    {
        if (!pending.choice || *pending.choice >= entry.alternatives.size())
            return nullptr;
        return &entry.alternatives[*pending.choice];
    }

    OrganizationBuilder& builder_;
    ChoiceMode mode_;
    const MonthYear filterDate_;
    std::vector<PendingOrg> pending_;
    bool stopped_ = false;
};

OrganizationBuilder::OrganizationBuilder(NameCatalog& catalog, UnitNumberPool& numbers, Seeding seeding)
    : choiceSource_(seeding), naming_{catalog, numbers, {}}
{
}

std::unique_ptr<CreatedUnit> OrganizationBuilder::buildWithAutoChoices(const UnitTemplate& unitTemplate,
                                                                       MonthYear filterDate)
{
    if (oversizedBuildMessage(unitTemplate, filterDate))
        return nullptr;
    // The choice source comes into being with the first organization built
    // with automatic choices.
    if (unitTemplate.asOrgTemplate())
        choiceSource_.get();
    return buildItem(ChoiceMode::Automatic, filterDate, unitTemplate, {}, nullptr, nullptr);
}

std::unique_ptr<CreatedUnit> OrganizationBuilder::buildWithUserChoices(const UnitTemplate& unitTemplate,
                                                                       MonthYear filterDate)
{
    if (oversizedBuildMessage(unitTemplate, filterDate))
        return nullptr;
    return buildItem(ChoiceMode::User, filterDate, unitTemplate, {}, nullptr, nullptr);
}

std::unique_ptr<CreatedUnit> OrganizationBuilder::buildItem(ChoiceMode mode, MonthYear filterDate,
                                                            const UnitTemplate& unitTemplate,
                                                            std::string_view parentDesignation, CreatedOrg* parent,
                                                            const std::string* name)
{
    return Build(*this, mode, filterDate).run(unitTemplate, parentDesignation, parent, name);
}

} // namespace kestrel
