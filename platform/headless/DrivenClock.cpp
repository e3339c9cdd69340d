// The offscreen back end's millisecond counter: it stands still until the program driving it
// moves it, which makes every reading of the game clock a chosen one.
#include "base/Platform.h"

#include "platform/headless/HeadlessControl.h"

#include <cstdint>

namespace {

// Constant-initialised, so a reading taken while the globals are still being built sees 0.
std::uint32_t drivenMilliseconds = 0;

} // namespace

namespace platform {

std::uint32_t milliseconds() { return drivenMilliseconds; }

} // namespace platform

namespace headless {

void setMilliseconds(std::uint32_t value) { drivenMilliseconds = value; }

} // namespace headless
