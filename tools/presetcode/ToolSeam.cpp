// The seam's questions in a tool that builds effects only to read their settings and never runs
// or draws them: no GL context is ever current, so the emitters never touch GL, and the clock
// stands still.
#include "base/Platform.h"

#include <cstdint>

namespace platform {

const void* currentGlContext() { return nullptr; }

std::uint32_t milliseconds() { return 0; }

} // namespace platform
