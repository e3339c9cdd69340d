// The game's one time base: seconds since the program started, as a 32-bit float.
#pragma once

#include <cstdint>

namespace gameclock {

// Seconds since start-up, read afresh at every call. Measured as an unsigned 32-bit millisecond
// difference so that a wrap of the platform counter does no harm.
float now();

// Makes now() return the given seconds until clearTestTime(); for tests and offscreen runs.
void setTestTime(float seconds);
void clearTestTime();

// Told every millisecond reading now() takes (milliseconds since start-up), so that a session
// can be recorded; null stops it. Test times are no readings and are not told.
using ReadingObserver = void (*)(std::uint32_t elapsedMilliseconds);
void observeReadings(ReadingObserver observer);

} // namespace gameclock
