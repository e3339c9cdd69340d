// What the page's entry points control beyond the seam: the clock a deterministic run drives,
// the frames presented, and the page's status line that the browser tests read.
#pragma once

#include "base/Platform.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace web {

// From now on platform::milliseconds() advances only through setDrivenMilliseconds, and the
// game's clock reads the driven time exactly (0 until the first setting).
void driveClock();

// The driven time, in milliseconds of the game's clock.
void setDrivenMilliseconds(std::uint32_t value);

// Turns the gathering of immediate-mode primitives on or off (on at start).
void gatherPrimitives(bool on);

// Queues a key press as if the browser had sent it.
void pushKey(Key key);

// Events queued and not yet polled.
std::size_t pendingEvents();

// Frames presented since start-up.
int framesPresented();

// The page's query string without its '?', empty when it has none.
std::string queryString();

// Publishes a state word and a few numbers on the page (document.body.dataset: state, frames,
// milliseconds, the shim's draws and glyphs so far, the key-downs of the game's keys taken), where a driving program reads them.
void announce(const char* state, int frames, std::uint32_t milliseconds);

} // namespace web
