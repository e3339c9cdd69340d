// Frame times of a capture run.
#include "tools/capture/FrameSchedule.h"

std::uint32_t FrameSchedule::milliseconds(std::uint32_t frame) const
{
    const std::uint64_t rate = static_cast<std::uint64_t>(fps);
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(frame) * 2000u + rate) / (2u * rate));
}

std::uint32_t FrameSchedule::firstFrameAtOrAfter(std::uint32_t reading) const
{
    // Start from the estimate and correct the rounding either way.
    std::uint32_t frame = static_cast<std::uint32_t>(static_cast<std::uint64_t>(reading) * static_cast<std::uint64_t>(fps) / 1000u);
    if (frame < 1) {
        frame = 1;
    }
    while (milliseconds(frame) < reading) {
        ++frame;
    }
    while (frame > 1 && milliseconds(frame - 1) >= reading) {
        --frame;
    }
    return frame;
}
