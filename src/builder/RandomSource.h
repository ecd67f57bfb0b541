// The pseudo-random machinery behind every automatic decision of a build:
// which alternative is built, which name and leader a unit gets, which number.
#pragma once

#include "builder/Seeding.h"

#include <cstdint>
#include <memory>

namespace kestrel {

// A stream of real numbers r with 0 <= r < 1.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // The next number; each call advances the state by one step.
    virtual double next() = 0;
};

// The game's generator: a 32-bit linear congruential step whose low 31 bits
// form the result, so every result is a multiple of 2^-31 below 1.
class LinearCongruentialSource final : public RandomSource {
public:
    explicit LinearCongruentialSource(std::uint32_t seed) : state_(seed) {}

    double next() override
    {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<double>(state_ & 0x7fffffffu) / 2147483648.0;
    }
    std::uint32_t state() const { return state_; }

private:
    std::uint32_t state_;
};

// A source that comes into being at its first use, seeded then, and lives as
// long as its owner.
class LazyRandomSource {
public:
    explicit LazyRandomSource(Seeding seeding) : seeding_(seeding) {}

    RandomSource& get()
    {
        if (!source_)
            source_ = std::make_unique<LinearCongruentialSource>(seeding_.seed());
        return *source_;
    }
    bool created() const { return source_ != nullptr; }

private:
    Seeding seeding_;
    std::unique_ptr<RandomSource> source_;
};

} // namespace kestrel
