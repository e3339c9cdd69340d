// PairTimer: times two variants of the same work alternately, inside the same benchmark
// iterations, and reports each one's mean time and their ratio. Whatever slows a shared machine
// down falls on both variants alike, so the ratio holds where the absolute times do not.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

class PairTimer {
public:
    // Runs both variants once, in an order that alternates from call to call so that neither
    // always finds the caches as the other left them.
    template <class First, class Second>
    void run(First&& first, Second&& second)
    {
        if (calls++ % 2 == 0) {
            firstSeconds += timed(first);
            secondSeconds += timed(second);
        } else {
            secondSeconds += timed(second);
            firstSeconds += timed(first);
        }
    }

    // Sets the counters <firstName>_us and <secondName>_us (mean microseconds per run) and
    // <ratioName> (first over second).
    void report(benchmark::State& state, const std::string& firstName, const std::string& secondName,
                const std::string& ratioName) const
    {
        if (calls == 0 || secondSeconds <= 0.0) {
            return;
        }
        const double runs = static_cast<double>(calls);
        state.counters[firstName + "_us"] = firstSeconds / runs * 1e6;
        state.counters[secondName + "_us"] = secondSeconds / runs * 1e6;
        state.counters[ratioName] = firstSeconds / secondSeconds;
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
    double firstSeconds = 0.0;   // summed over every run
    double secondSeconds = 0.0;  // summed over every run
};
