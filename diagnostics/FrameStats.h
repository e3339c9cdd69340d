// FrameStats: what a player's frames cost, measured inside the real program. Set the environment
// variable VANTREL_FRAME_STATS (to anything) and the program writes to standard error one line
// when its first frame has been presented, and then one line a second with the frame rate, the
// percentiles of the time between presented frames, the split of a frame into drawing and
// presenting, and the live particles. Unset, the frame only asks active() and gets nullptr.
// (The tests' readiness line is ReadySignal's, switched on its own.)
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>

class FrameStats {
public:
    static constexpr std::size_t MaxFramesPerReport = 2048;  // frame times kept per report
    static constexpr const char* Switch = "VANTREL_FRAME_STATS";

    // The statistics of this run, written to standard error, or nullptr when the switch is not set.
    static FrameStats* active();

    // Statistics that write their lines to out (which must outlive them), timed from now.
    explicit FrameStats(std::FILE* stream);

    // Marks the start of a frame's drawing.
    void drawStarted();

    // Marks the hand-over of the drawn frame to the platform's present.
    void presentStarted();

    // Counts the presented frame; writes a report once a second has passed since the last one.
    void framePresented(std::uint32_t liveParticles);

private:
    using Clock = std::chrono::steady_clock;

    void report(Clock::time_point now);

    std::FILE* out;
    Clock::time_point startedAt = Clock::now();  // the program's start-up code
    Clock::time_point reportedAt{};              // the last report, or the first frame
    Clock::time_point drawStart{};
    Clock::time_point presentStart{};
    Clock::time_point lastPresented{};
    bool presentedAny = false;
    std::array<float, MaxFramesPerReport> intervals{};  // ms between presented frames
    std::size_t frames = 0;                             // presented since the last report
    double drawMilliseconds = 0.0;                      // summed since the last report
    double presentMilliseconds = 0.0;                   // summed since the last report
    std::uint32_t mostParticles = 0;                    // since the last report
};
