// The game's one time base: seconds since the program started, as a 32-bit float.
#pragma once

#include <cstdint>

namespace gameclock {

// Seconds since start-up, read afresh at every call. Measured as an unsigned 32-bit millisecond
// difference so that a wrap of the platform counter does no harm.
float now();

// Takes the start reading now unless one was taken (the first now() takes it otherwise). The
// shell calls it first thing, so that the clock counts from start-up.
void start();

// Told every millisecond reading now() takes (milliseconds since start-up), so that a session
// can be recorded; null stops it.
using ReadingObserver = void (*)(std::uint32_t elapsedMilliseconds);
void observeReadings(ReadingObserver observer);

} // namespace gameclock
