// Setting the game clock through the driven counter.
#include "tests/support/TestClock.h"

#include "base/Clock.h"
#include "platform/headless/HeadlessControl.h"

#include <cmath>
#include <cstdint>

namespace testclock {

void setSeconds(double seconds)
{
    // The game clock counts from its first reading: taking that reading at counter 0, before the
    // first change, makes the seconds given here the seconds the clock reads.
    static const bool started = (headless::setMilliseconds(0), gameclock::start(), true);
    static_cast<void>(started);
    headless::setMilliseconds(static_cast<std::uint32_t>(std::llround(seconds * 1000.0)));
}

void setCounter(std::uint32_t milliseconds) { headless::setMilliseconds(milliseconds); }

} // namespace testclock
