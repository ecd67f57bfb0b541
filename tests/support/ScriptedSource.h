// A random source that hands out given numbers, for tests that need exact draws.
#pragma once

#include "builder/RandomSource.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace kestrel::test {

class ScriptedSource : public RandomSource {
public:
    explicit ScriptedSource(std::vector<double> values) : values_(std::move(values)) {}

    // Repeats the last value once the script is used up.
    double next() override
    {
        ++calls_;
        const double value = values_[pos_];
        if (pos_ + 1 < values_.size())
            ++pos_;
        return value;
    }
    int calls() const { return calls_; }

private:
    std::vector<double> values_;
    std::size_t pos_ = 0;
    int calls_ = 0;
};

} // namespace kestrel::test
