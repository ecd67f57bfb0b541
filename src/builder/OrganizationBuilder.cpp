#include "OrganizationBuilder.h"

#include "NameCatalog.h"
#include "RandomChoice.h"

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
    const std::uint64_t size = largestBuildSize(unitTemplate, filterDate);
    if (size <= kMaxBuildSize)
        return std::nullopt;
    return "Cannot build " + unitTemplate.name + ": it would create up to " + std::to_string(size) + " units, more than the "
         + std::to_string(kMaxBuildSize) + " one build may create";
}

// An organization whose entries are still being visited.
struct OrganizationBuilder::PendingOrg {
    CreatedOrg* org;
    const OrgTemplate* orgTemplate;
    // What the organization's name pattern produced; handed to its sub-units.
    std::string designation;
    std::size_t nextEntry = 0;
    // The last entry in date range, and the decision made for it; an entry
    // with the same alternatives takes the same decision.
    const SuborganizationEntry* previous = &kNoEntry;
    int draw = 0;
    std::optional<std::size_t> choice = 0;
};

// One build: its mode, its filter date and the organizations still open.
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
        while (!pending_.empty())
            visitNextEntry();
        return item;
    }

private:
    bool automatic() const { return mode_ == ChoiceMode::Automatic; }

    ExpandedName expand(std::string_view pattern, std::string_view parentDesignation, const UnitTemplate& unitTemplate)
    {
        return expandNamePattern(pattern, parentDesignation, unitTemplate, mode_, builder_.naming_);
    }

    // Creates and names the item; an organization is queued for its entries.
    std::unique_ptr<CreatedUnit> createItem(const UnitTemplate& unitTemplate, std::string_view parentDesignation,
                                            CreatedOrg* parent, const std::string* name)
    {
        std::unique_ptr<CreatedUnit> item = CreatedUnit::create(unitTemplate.level, parent);
        item->referenceNumber = unitTemplate.referenceNumber;
        CreatedOrg* org = item->asOrg();
        if (!org) {
            item->setName(platoonName(unitTemplate, parentDesignation, name));
            return item;
        }
        ExpandedName expanded = expand(name ? std::string_view(*name) : std::string_view(unitTemplate.name),
                                       parentDesignation, unitTemplate);
        item->setName(expanded.name);
        if (const OrgTemplate* orgTemplate = unitTemplate.asOrgTemplate())
            pending_.push_back(PendingOrg{org, orgTemplate, std::move(expanded.designation)});
        return item;
    }

    std::string platoonName(const UnitTemplate& unitTemplate, std::string_view parentDesignation,
                            const std::string* name)
    {
        if (automatic() && unitTemplate.kindDigit() == kLeaderKind) {
            std::string text = name ? *name : std::string();
            if (!text.empty())
                text += ' ';
            text += builder_.naming_.catalog.pickLeaderName(unitTemplate.nation());
            return text;
        }
        if (name)
            return expand(*name, parentDesignation, unitTemplate).name;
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
        pending.previous = &entry;

        const UnitAlternative* alternative = chosenAlternative(pending, entry);
        if (!alternative || !alternative->unitTemplate)
            return;
        const UnitTemplate& subTemplate = *alternative->unitTemplate;
        CreatedOrg* org = pending.org;
        // The label's own expansion gives the sub-unit's name pattern; creating
        // the sub-unit may queue it, so the pending entry is not used after.
        const ExpandedName first = expand(entry.label, pending.designation, subTemplate);
        org->appendChild(createItem(subTemplate, first.designation, org, &first.name));
    }

    void decide(PendingOrg& pending, const SuborganizationEntry& entry)
    {
        if (automatic()) {
            pending.draw = percentDraw(builder_.choiceSource_.get());
            return;
        }
        const auto& alternatives = entry.alternatives;
        if (alternatives.size() == 1 && alternatives.front().probability == 100)
            pending.choice = 0;
        else if (builder_.askChoice_)
            pending.choice = builder_.askChoice_(*pending.orgTemplate, entry);
        else
            pending.choice.reset();
    }

    const UnitAlternative* chosenAlternative(const PendingOrg& pending, const SuborganizationEntry& entry) const
    {
        if (automatic())
            return chooseAlternative(entry.alternatives, pending.draw);
        if (!pending.choice || *pending.choice >= entry.alternatives.size())
            return nullptr;
        return &entry.alternatives[*pending.choice];
    }

    OrganizationBuilder& builder_;
    const ChoiceMode mode_;
    const MonthYear filterDate_;
    std::vector<PendingOrg> pending_;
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
