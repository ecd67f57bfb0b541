/*
 * Gives the fixed seed when one was set, otherwise the clock in whole seconds; seed text is parsed
 * as decimal.
 */
#include "builder/Seeding.h"

#include "templates/DomainCodes.h"

#include <ctime>

namespace kestrel {

std::uint32_t Seeding::seed() const
{
    if (fixed_)
        return *fixed_;
    return static_cast<std::uint32_t>(std::time(nullptr));
}

std::optional<std::uint32_t> parseSeed(std::string_view text)
{
    return parseDecimal(text);
}

} // namespace kestrel
