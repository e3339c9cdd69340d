// What a program driving the offscreen back end controls: the clock, the events the next polls
// find, and the frames the game presented. The back end itself implements base/Platform.h.
#pragma once

#include "base/Platform.h"
#include "base/FrameImage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace headless {

// The value platform::milliseconds() returns from now on; it starts at 0.
void setMilliseconds(std::uint32_t value);

// Makes the next calls of platform::milliseconds() return these readings in order, replacing any
// still queued; each one taken becomes the value set above, which is what follows the last.
void queueReadings(const std::vector<std::uint32_t>& readings);

// Readings queued and not yet taken.
std::size_t readingsLeft();

// Calls of platform::milliseconds() since the process started.
std::uint64_t readingsTaken();

// Queues a key press; the poll that takes it calls input::onKey.
void pushKey(Key key);

// Queues a close request; the poll that takes it calls input::onClose.
void pushClose();

// Events queued and not yet polled, the quit request included.
std::size_t pendingEvents();

// Frames presented since the process started.
int framesPresented();

// The picture of the most recent present(); empty before the first.
const FrameImage& lastFrame();

// The picture drawn so far into the current frame, without presenting it; empty without a context.
FrameImage readFramebuffer();

// True between a successful createWindow and destroyWindow.
bool windowOpen();

} // namespace headless
