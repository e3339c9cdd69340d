// The time base on top of the platform's millisecond counter.
#include "base/Clock.h"

#include "base/FloatChars.h"
#include "base/Platform.h"

#include <cstdint>
#include <cstring>
#include <system_error>

namespace gameclock {
namespace {

ReadingObserver readingObserver = nullptr;
double rateOfTime = 1.0;  // program seconds per real second, (0, 1]
// Where the rate last changed: real milliseconds since start-up, and the program's then.
std::uint32_t rateSinceReal = 0;
std::uint32_t rateSinceElapsed = 0;

// The counter's value at the first reading: start() at start-up, or the first now() of a
// program that never calls start().
std::uint32_t startMilliseconds()
{
    static const std::uint32_t start = platform::milliseconds();
    return start;
}

// The program's milliseconds since start-up: real time, slowed by the rate since it was set.
std::uint32_t elapsedMilliseconds()
{
    const std::uint32_t real = platform::milliseconds() - startMilliseconds();
    const std::uint32_t sinceRate = real - rateSinceReal;
    return rateSinceElapsed + static_cast<std::uint32_t>(static_cast<double>(sinceRate) * rateOfTime);
}

} // namespace

float now()
{
    // Slowed before the observer sees it, so that a record replays without knowing the rate.
    const std::uint32_t elapsed = elapsedMilliseconds();
    if (readingObserver != nullptr) {
        readingObserver(elapsed);
    }
    return static_cast<float>(elapsed) * 0.001f;
}

void start() { static_cast<void>(startMilliseconds()); }

double rateFrom(const char* text)
{
    const char* end = text + std::strlen(text);
    float rate = 0.0f;
    const auto [stop, error] = floatchars::fromChars(text, end, rate);
    if (error != std::errc() || stop != end || !(rate > 0.0f && rate <= 1.0f)) {
        return 0.0;
    }
    return static_cast<double>(rate);
}

void setRate(double rate)
{
    rateSinceElapsed = elapsedMilliseconds();
    rateSinceReal = platform::milliseconds() - startMilliseconds();
    rateOfTime = rate;
}

void observeReadings(ReadingObserver observer) { readingObserver = observer; }

} // namespace gameclock
