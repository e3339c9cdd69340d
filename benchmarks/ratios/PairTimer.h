// PairTimer: times two variants of the same work alternately, inside the same benchmark
// iterations, and reports each one's mean time and their ratio (the median of the pairs' ratios,
// with its quartiles). Whatever slows a shared machine down falls on both variants alike, so the
// ratio holds where the absolute times do not.
#pragma once

#include "benchmarks/ratios/PairedRatios.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

class PairTimer {
public:
    // Runs both variants once, in an order that alternates from call to call so that neither
    // always finds the caches as the other left them.
    template <class First, class Second>
    void run(First&& first, Second&& second)
    {
        if (calls++ % 2 == 0) {
            firstSeconds.push_back(timed(first));
            secondSeconds.push_back(timed(second));
        } else {
            secondSeconds.push_back(timed(second));
            firstSeconds.push_back(timed(first));
        }
    }

    // Sets the counters <firstName>_us and <secondName>_us (mean microseconds per run) and
    // <ratioName>, <ratioName>_q1, <ratioName>_q3 (first over second: the median of the pairs'
    // ratios and its quartiles).
    void report(benchmark::State& state, const std::string& firstName, const std::string& secondName,
                const std::string& ratioName) const
    {
        if (calls == 0) {
            return;
        }
        const double runs = static_cast<double>(calls);
        const auto total = [](const std::vector<double>& seconds) {
            return std::accumulate(seconds.begin(), seconds.end(), 0.0);
        };
        state.counters[firstName + "_us"] = total(firstSeconds) / runs * 1e6;
        state.counters[secondName + "_us"] = total(secondSeconds) / runs * 1e6;
        pairedratios::report(state, ratioName, firstSeconds, secondSeconds);
    }

private:
    template <class Work>
    static double timed(Work& work)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        return std::chrono::duration<double>(end - start).count();
    }

    std::int64_t calls = 0;
    std::vector<double> firstSeconds;   // seconds of each run
    std::vector<double> secondSeconds;  // seconds of each run, the same pair at the same index
};
