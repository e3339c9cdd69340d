// The time base on top of the platform's millisecond counter.
#include "base/Clock.h"

#include "base/Platform.h"

#include <cstdint>
#include <optional>

namespace gameclock {
namespace {

std::optional<float> testTime;
ReadingObserver readingObserver = nullptr;

// The counter's value at the first reading, taken before any effect can ask for the time.
std::uint32_t startMilliseconds()
{
    static const std::uint32_t start = platform::milliseconds();
    return start;
}

// Takes the start reading while the globals are built, so the clock counts from start-up.
const std::uint32_t startedAt = startMilliseconds();

} // namespace

float now()
{
    if (testTime) {
        return *testTime;
    }
    const std::uint32_t elapsed = platform::milliseconds() - startMilliseconds();
    if (readingObserver != nullptr) {
        readingObserver(elapsed);
    }
    return static_cast<float>(elapsed) * 0.001f;
}

void setTestTime(float seconds) { testTime = seconds; }

void clearTestTime() { testTime.reset(); }

void observeReadings(ReadingObserver observer) { readingObserver = observer; }

} // namespace gameclock
