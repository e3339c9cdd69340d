// The time base counts seconds from its first reading of the platform counter, through a wrap
// of that counter, at real time or at the slower rate the tests may ask for. The counter here is the driven one, so every reading is a chosen value.
#include "base/Clock.h"

#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <cstdint>

// One test, because the start is taken once per process, by the first reading.
TEST(Clock, CountsSecondsFromItsFirstReadingThroughACounterWrap)
{
    constexpr std::uint32_t start = 0xFFFFFFFFu - 999u;  // one second before the counter wraps
    testclock::setCounter(start);
    EXPECT_EQ(gameclock::now(), 0.0f) << "the first reading is the start";

    struct Case {
        std::uint32_t counter;  // milliseconds
        float seconds;
    };
    const Case cases[] = {
        {start + 250u, 0.25f},
        {start + 999u, 0.999f},   // the last value before the wrap
        {start + 1000u, 1.0f},    // the counter reads 0
        {start + 3500u, 3.5f},
    };
    for (const Case& c : cases) {
        testclock::setCounter(c.counter);
        EXPECT_FLOAT_EQ(gameclock::now(), c.seconds) << "counter " << c.counter;
    }
    testclock::setCounter(start);
    EXPECT_EQ(gameclock::now(), 0.0f) << "a later reading must not move the start";
}

TEST(Clock, ReadsOnlyARateAboveZeroAndAtMostOne)
{
    struct Case {
        const char* text;
        double rate;  // 0: refused
    };
    const Case cases[] = {
        {"0.1", 0.1}, {"1", 1.0}, {"0.25", 0.25}, {"1e-1", 0.1},
        {"0", 0.0}, {"-0.5", 0.0}, {"1.5", 0.0}, {"", 0.0}, {"0.5s", 0.0}, {" 0.5", 0.0}, {"nan", 0.0},
        {"inf", 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(gameclock::rateFrom(c.text), c.rate, 1e-7) << "\"" << c.text << "\"";
    }
}

TEST(Clock, ASlowerRateStretchesEveryElapsedTime)
{
    testclock::setCounter(10000u);
    const float before = gameclock::now();
    gameclock::setRate(0.25);
    testclock::setCounter(14000u);
    const float after = gameclock::now();
    gameclock::setRate(1.0);
    EXPECT_NEAR(after - before, 1.0f, 0.002f) << "four real seconds at a quarter of the rate";
}
