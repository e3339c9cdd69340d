// The ratio of two variants timed in pairs, as every ratio benchmark reports it: the median of
// the per-pair ratios (first / second of each pair) and its quartiles. A pair's two sides run back
// to back, so whatever slows the machine down for a moment falls on both; the median of the
// pairs' ratios is the figure, and the quartiles say how far one pair may stray from it.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace pairedratios {

// The value below which the given fraction (0 to 1) of values lies, interpolated between the
// two nearest ranks; 0 for no values.
inline double quantile(std::vector<double> values, double fraction)
{
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const double rank = fraction * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(rank);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (rank - static_cast<double>(below)) * (values[above] - values[below]);
}

// Sets the counters <name> (the median of first[i] / second[i]), <name>_q1 and <name>_q3 (its
// lower and upper quartiles). Pairs whose second time is not above 0 are left out.
inline void report(benchmark::State& state, const std::string& name, const std::vector<double>& first,
                   const std::vector<double>& second)
{
    std::vector<double> ratios;
    const std::size_t pairs = std::min(first.size(), second.size());
    ratios.reserve(pairs);
    for (std::size_t i = 0; i < pairs; ++i) {
        if (second[i] > 0.0) {
            ratios.push_back(first[i] / second[i]);
        }
    }
    if (ratios.empty()) {
        return;
    }
    state.counters[name] = quantile(ratios, 0.5);
    state.counters[name + "_q1"] = quantile(ratios, 0.25);
    state.counters[name + "_q3"] = quantile(ratios, 0.75);
}

} // namespace pairedratios
