// The time base counts seconds from start-up and can be set by tests.
#include "base/Clock.h"

#include <gtest/gtest.h>

TEST(Clock, CountsFromStartUpNotFromBoot)
{
    const float first = gameclock::now();
    EXPECT_GE(first, 0.0f);
    EXPECT_LT(first, 60.0f) << "the clock must count from the program's start";
    EXPECT_GE(gameclock::now(), first);
}

TEST(Clock, TestTimeOverridesAndClears)
{
    gameclock::setTestTime(12.5f);
    EXPECT_EQ(gameclock::now(), 12.5f);
    gameclock::setTestTime(0.25f);
    EXPECT_EQ(gameclock::now(), 0.25f);
    gameclock::clearTestTime();
    EXPECT_LT(gameclock::now(), 60.0f);
}
