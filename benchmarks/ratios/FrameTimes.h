// The frame benchmarks' timing: each variant's frames timed to the end of its calls and to the
// end of the GL's work, the two variants alternating inside the same iterations so that whatever
// slows a shared machine down falls on both alike.
#pragma once

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <numeric>
#include <vector>

// One variant's times of every frame it drew.
struct VariantTimes {
    std::vector<double> submit;  // milliseconds until the calls returned
    std::vector<double> frame;   // milliseconds until the GL had finished the frame

    double submitTotal() const { return std::accumulate(submit.begin(), submit.end(), 0.0); }
    double frameTotal() const { return std::accumulate(frame.begin(), frame.end(), 0.0); }
};

// Draws one frame with draw and adds its times to times.
template <class Draw>
void timeFrame(Draw draw, VariantTimes& times)
{
    using Clock = std::chrono::steady_clock;
    const auto milliseconds = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double, std::milli>(to - from).count();
    };
    const Clock::time_point start = Clock::now();
    draw();
    const Clock::time_point submitted = Clock::now();
    glFinish();
    const Clock::time_point finished = Clock::now();
    times.submit.push_back(milliseconds(start, submitted));
    times.frame.push_back(milliseconds(start, finished));
}

// Times one frame of each variant per benchmark iteration, the first of them alternating from
// iteration to iteration so that neither always finds the caches as the other left them. Returns
// the iterations run.
template <class First, class Second>
std::int64_t timeAlternately(benchmark::State& state, First first, VariantTimes& firstTimes, Second second,
                             VariantTimes& secondTimes)
{
    std::int64_t runs = 0;
    for (auto _ : state) {
        if (runs++ % 2 == 0) {
            timeFrame(first, firstTimes);
            timeFrame(second, secondTimes);
        } else {
            timeFrame(second, secondTimes);
            timeFrame(first, firstTimes);
        }
    }
    return runs;
}
