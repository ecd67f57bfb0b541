// Name-pattern expansion with any pattern, parent designation, template and
// name lists, in both choice modes.
#include "FuzzSupport.h"

#include "builder/NameCatalog.h"
#include "builder/NamePattern.h"
#include "builder/UnitNumberPool.h"
#include "templates/UnitTemplate.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace kestrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    // The provider hands out bytes in a fixed order, so a saved input replays the same case.
    const bool automatic = input.ConsumeBool();
    const auto level = input.ConsumeIntegralInRange<UnitLevel>(0, kLevelCount - 1);
    std::unique_ptr<UnitTemplate> unitTemplate;
    // Level 0 gets a platoon template, and any other level an organization template of that level.
    if (level == 0)
        unitTemplate = std::make_unique<PlatoonTemplate>();
    else
        unitTemplate = std::make_unique<OrgTemplate>(level);
    unitTemplate->referenceNumber = input.ConsumeIntegral<std::uint32_t>();
    unitTemplate->setName(input.ConsumeRandomLengthString(80));
    const std::string pattern = input.ConsumeRandomLengthString(200);
    const std::string parentDesignation = input.ConsumeRandomLengthString(100);
    const std::string answer = input.ConsumeRandomLengthString(120);

    // Seeds taken from the input, so that the same input draws the same names and numbers.
    NameCatalog catalog(Seeding::fixed(input.ConsumeIntegral<std::uint32_t>()));
    UnitNumberPool numbers(Seeding::fixed(input.ConsumeIntegral<std::uint32_t>()));
    // Up to eight names, each added as both a unit name and a leader name; the loop stops early
    // once the input runs out.
    for (int i = 0; i < 8 && input.remaining_bytes() > 0; ++i) {
        const std::string name = input.ConsumeRandomLengthString(30);
        catalog.addUnitName(unitTemplate->nation(), level, name);
        catalog.addLeaderName(unitTemplate->nation(), name);
    }
    // The description callback ignores its two arguments and always gives the same answer text.
    NamingContext context{catalog, numbers,
                          [&answer](const std::string&, const std::string&) -> DescriptionAnswer { return answer; }};
    const ChoiceMode mode = automatic ? ChoiceMode::Automatic : ChoiceMode::User;
    const ExpandedName first = expandNamePattern(pattern, parentDesignation, *unitTemplate, mode, context);
    // A sub-unit named from the result, as the builder names them.
    expandNamePattern(first.name, first.designation, *unitTemplate, mode, context);
    return 0;
}
