// FrameStats: what a player's frames cost, measured inside the real program. Set the environment
// variable VANTREL_FRAME_STATS (to anything) and the program writes to standard error one line
// when its first frame has been presented, and then one line a second with the frame rate, the
// percentiles of the time between presented frames, the split of a frame into drawing and
// presenting, and the live particles. Unset, the frame only asks active() and gets nullptr.
// The tests set VANTREL_TEST_READY instead (or as well) to get the one line "vantrel: ready" once
// the first frame after the set-up is presented: the sign that the program acts on input.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

class FrameStats {
public:
    static constexpr std::size_t MaxFramesPerReport = 2048;  // frame times kept per report
    static constexpr const char* Switch = "VANTREL_FRAME_STATS";
    static constexpr const char* ReadySwitch = "VANTREL_TEST_READY";

    // The statistics of this run, or nullptr when the switch is not set.
    static FrameStats* active();

    // Marks the start of a frame's drawing.
    void drawStarted();

    // Marks the hand-over of the drawn frame to the platform's present.
    void presentStarted();

    // Counts the presented frame; writes a report once a second has passed since the last one.
    void framePresented(std::uint32_t liveParticles);

private:
    using Clock = std::chrono::steady_clock;

    void report(Clock::time_point now);

    Clock::time_point startedAt = Clock::now();  // the program's start-up code
    bool reportsStats = std::getenv(Switch) != nullptr;
    bool reportsReady = std::getenv(ReadySwitch) != nullptr;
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
