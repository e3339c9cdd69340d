// The offscreen back end's millisecond counter: it stands still until the program driving it
// moves it or hands it a list of readings to give out, which makes every reading of the game
// clock a chosen one.
#include "base/Platform.h"

#include "platform/headless/HeadlessControl.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace {

// Constant-initialised, so a reading taken while the globals are still being built sees 0.
std::uint32_t drivenMilliseconds = 0;
std::uint64_t clockReads = 0;  // calls of platform::milliseconds() since the start

// Readings handed out one per call before the driven value; made on first use.
std::deque<std::uint32_t>& queuedReadings()
{
    static std::deque<std::uint32_t> readings;
    return readings;
}

} // namespace

namespace platform {

std::uint32_t milliseconds()
{
    std::deque<std::uint32_t>& queued = queuedReadings();
    if (!queued.empty()) {
        drivenMilliseconds = queued.front();
        queued.pop_front();
    }
    ++clockReads;
    return drivenMilliseconds;
}

} // namespace platform

namespace headless {

void setMilliseconds(std::uint32_t value) { drivenMilliseconds = value; }

void queueReadings(const std::vector<std::uint32_t>& readings)
{
    queuedReadings().assign(readings.begin(), readings.end());
}

std::size_t readingsLeft() { return queuedReadings().size(); }

std::uint64_t readingsTaken() { return clockReads; }

} // namespace headless
