// The time base on top of the platform's millisecond counter.
#include "base/Clock.h"

#include "base/Platform.h"

#include <cstdint>

namespace gameclock {
namespace {

ReadingObserver readingObserver = nullptr;

// The counter's value at the first reading: start() at start-up, or the first now() of a
// program that never calls start().
std::uint32_t startMilliseconds()
{
    static const std::uint32_t start = platform::milliseconds();
    return start;
}

} // namespace

float now()
{
    const std::uint32_t elapsed = platform::milliseconds() - startMilliseconds();
    if (readingObserver != nullptr) {
        readingObserver(elapsed);
    }
    return static_cast<float>(elapsed) * 0.001f;
}

void start() { static_cast<void>(startMilliseconds()); }

void observeReadings(ReadingObserver observer) { readingObserver = observer; }

} // namespace gameclock
