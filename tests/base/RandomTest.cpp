// The game's generator has the Windows C runtime's range and sequence.
#include "base/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(Random, FirstDrawsAfterSeedingWithOneAreTheWindowsRuntimeSequence)
{
    gamerandom::seed(1);
    EXPECT_EQ(gamerandom::next(), 41);
    EXPECT_EQ(gamerandom::next(), 18467);
    EXPECT_EQ(gamerandom::next(), 6334);
}

TEST(Random, DrawsStayWithinZeroTo32767)
{
    gamerandom::seed(12345);
    int lowest = gamerandom::Max;
    int highest = 0;
    for (int i = 0; i < 100000; ++i) {
        const int draw = gamerandom::next();
        ASSERT_GE(draw, 0);
        ASSERT_LE(draw, gamerandom::Max);
        lowest = std::min(lowest, draw);
        highest = std::max(highest, draw);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, gamerandom::Max);
}

// Where the C library is the Windows runtime's, the two must agree draw for draw.
TEST(Random, MatchesTheCLibraryWhenItIsTheWindowsRuntime)
{
    if (RAND_MAX != 32767) {
        GTEST_SKIP() << "this C library's rand() is not the Windows runtime's (RAND_MAX " << RAND_MAX << ")";
    }
    for (unsigned seed : {1u, 7u, 20261220u}) {
        std::srand(seed);
        gamerandom::seed(seed);
        for (int i = 0; i < 1000; ++i) {
            ASSERT_EQ(gamerandom::next(), std::rand()) << "seed " << seed << ", draw " << i;
        }
    }
}
