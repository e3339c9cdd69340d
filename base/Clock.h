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

// The tests' switch that runs the windowed programs' clock slower than real time, so that an
// effect of half a second lasts long enough to be looked at twice on a slow or busy machine. Its
// value is the factor, above 0 and at most 1; the records hold the slowed readings, so a replay
// needs no switch.
inline constexpr const char* RateSwitch = "VANTREL_TEST_CLOCK_RATE";

// The factor the switch's text asks for: a decimal number above 0 and at most 1, nothing else
// around it; 0 when the text is anything else.
double rateFrom(const char* text);

// Makes every elapsed time from now on count at rate (above 0, at most 1; 1 is real time).
void setRate(double rate);

// Told every millisecond reading now() takes (milliseconds since start-up), so that a session
// can be recorded; null stops it.
using ReadingObserver = void (*)(std::uint32_t elapsedMilliseconds);
void observeReadings(ReadingObserver observer);

} // namespace gameclock
