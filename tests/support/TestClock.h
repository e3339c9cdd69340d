// The one clock a test sets: the game clock's seconds, reached through the platform's millisecond
// counter that the offscreen back end lets a program drive (as the capture tool drives it).
#pragma once

#include <cstdint>

namespace testclock {

// Makes gameclock::now() read seconds (rounded to the counter's whole milliseconds) until the
// next call. Seconds are counted from a counter of 0, whatever the test set before.
void setSeconds(double seconds);

// Sets the platform's millisecond counter itself, for the tests of the clock's arithmetic.
void setCounter(std::uint32_t milliseconds);

} // namespace testclock
