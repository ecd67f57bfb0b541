// Small helpers the benchmarks share to report their figures.
#pragma once

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace kestrel::bench {

// The middle value of the runs; 0 without runs.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The slowest run; 0 without runs.
inline double maximum(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// A size of the process from /proc/self/status ("VmRSS", "VmHWM"), in KiB;
// 0 where the field is missing.
inline long statusKilobytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, field.size() + 1, field + ':') == 0)
            return std::stol(line.substr(field.size() + 1));
    }
    return 0;
}

} // namespace kestrel::bench
