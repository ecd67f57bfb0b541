// Where the random sources take their seeds.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrel {

// Where a source takes its seed when it is created: the clock in whole
// seconds, unless the program asked for a fixed seed (orgtool --seed,
// KESTREL_SEED, tests).
class Seeding {
public:
    static Seeding fromClock() { return Seeding(); }
    static Seeding fixed(std::uint32_t seed) { return Seeding(seed); }

    std::uint32_t seed() const;
    bool isFixed() const { return fixed_.has_value(); }

private:
    Seeding() = default;
    explicit Seeding(std::uint32_t seed) : fixed_(seed) {}

    std::optional<std::uint32_t> fixed_;
};

// A fixed seed as the user writes it: decimal digits only, 0 to 4294967295.
std::optional<std::uint32_t> parseSeed(std::string_view text);

} // namespace kestrel
