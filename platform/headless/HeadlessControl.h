// What a program driving the offscreen back end controls: the clock, the events the next polls
// find, and the frames the game presented. The back end itself implements base/Platform.h.
#pragma once

#include "base/Platform.h"
#include "base/FrameImage.h"

#include <cstddef>
#include <cstdint>

namespace headless {

// The value platform::milliseconds() returns from now on; it starts at 0.
void setMilliseconds(std::uint32_t value);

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
