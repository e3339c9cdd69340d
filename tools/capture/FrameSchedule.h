// When the frames of a capture run are drawn: frame k (from 1) at k / fps seconds, in whole
// milliseconds of the driven clock. Frame 0 would read the clock at 0, which the particle
// emitters take for "not started", so the first frame comes one interval after the start.
#pragma once

#include <cstdint>

class FrameSchedule {
public:
    explicit FrameSchedule(int framesPerSecond) : fps(framesPerSecond) {}

    // The clock reading of frame k, rounded to the nearest millisecond.
    std::uint32_t milliseconds(std::uint32_t frame) const;

    // The first frame (1 or more) whose clock reading is at or after the given one.
    std::uint32_t firstFrameAtOrAfter(std::uint32_t milliseconds) const;

    int framesPerSecond() const { return fps; }

private:
    int fps;  // frames per second, positive
};
