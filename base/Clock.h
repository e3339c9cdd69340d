// The game's one time base: seconds since the program started, as a 32-bit float.
#pragma once

namespace gameclock {

// Seconds since start-up, read afresh at every call. Measured as an unsigned 32-bit millisecond
// difference so that a wrap of the platform counter does no harm.
float now();

// Makes now() return the given seconds until clearTestTime(); for tests and offscreen runs.
void setTestTime(float seconds);
void clearTestTime();

} // namespace gameclock
