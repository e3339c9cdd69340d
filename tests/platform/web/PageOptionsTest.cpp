// The page's query string: what a fixed run reads from it, and what it refuses.
#include "platform/web/PageOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(PageOptions, NoQueryPlaysLive)
{
    PageOptions options;
    std::string error;
    ASSERT_TRUE(parsePageOptions("", options, error)) << error;
    EXPECT_FALSE(options.driven);
    EXPECT_FALSE(options.seeded);
    // Gathering is on unless the query says otherwise.
    EXPECT_TRUE(options.gather);
    // Names the page does not know (a cache buster, say) leave it live.
    ASSERT_TRUE(parsePageOptions("v=3&&x", options, error)) << error;
    // The query above holds an unknown name, an empty piece and a name without a value; none of
    // them is an error.
    EXPECT_FALSE(options.driven);
}

TEST(PageOptions, ReadsAFixedRunWithItsScriptSortedByTime)
{
    PageOptions options;
    std::string error;
    // Both + and %20 separate presses, and the lower-case f1 is read as F1.
    ASSERT_TRUE(parsePageOptions("seed=7&fps=30&script=0.5:F3+0.1:f1%200.5:F2+0.2:F5&stop=1.8", options, error))
        << error;
    EXPECT_TRUE(options.driven);
    EXPECT_TRUE(options.seeded);
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.fps, 30);
    EXPECT_EQ(options.stopMilliseconds, 1800u);
    // Presses at the same time keep the order they were written in: F3 stays ahead of F2 at 500.
    const std::vector<std::pair<std::uint32_t, Key>> expected = {
        {100, Key::F1}, {200, Key::F5}, {500, Key::F3}, {500, Key::F2}};
    // Fatal, so that the loop below cannot index past a shorter script.
    ASSERT_EQ(options.script.size(), expected.size());
    for (std::size_t at = 0; at < expected.size(); ++at) {
        EXPECT_EQ(options.script[at].milliseconds, expected[at].first) << "press " << at;
        EXPECT_EQ(options.script[at].key, expected[at].second) << "press " << at;
    }
}

TEST(PageOptions, RoundsSecondsToTheNearestMillisecond)
{
    const struct {
        const char* stop;
        // A half rounds up, so 1.0005 gives 1001 while 1.0004 gives 1000. 3600 seconds is
        // accepted; one millisecond more is refused in the next test.
        std::uint32_t milliseconds;
    } cases[] = {{"2", 2000}, {"0.55", 550}, {".9", 900}, {"1.0004", 1000}, {"1.0005", 1001}, {"3600", 3600000}};
    for (const auto& item : cases) {
        PageOptions options;
        std::string error;
        ASSERT_TRUE(parsePageOptions(std::string("stop=") + item.stop, options, error)) << item.stop << ": " << error;
        EXPECT_EQ(options.stopMilliseconds, item.milliseconds) << item.stop;
    }
}

TEST(PageOptions, RefusesValuesThatDoNotRead)
{
    const char* queries[] = {"seed=-1", "seed=7x", "seed=", "fps=0", "fps=1001", "fps=abc", "stop=1.2.3",
                             "stop=-1", "stop=3600.001", "stop=.", "script=0.2:Escape", "script=0.2:other", "script=0.2", "script=x:F1",
                             "script=0.2:close", "gather=2"};
    for (const char* query : queries) {
        PageOptions options;
        std::string error;
        EXPECT_FALSE(parsePageOptions(query, options, error)) << query;
        // A refusal must also fill in the error text.
        EXPECT_FALSE(error.empty()) << query << " gave no reason";
    }
}

TEST(PageOptions, FrameTimesMatchTheCaptureSchedule)
{
    // frame n at n / fps seconds, rounded to the nearest millisecond
    EXPECT_EQ(frameMilliseconds(60, 1), 17u);
    // Each time is worked out from the frame number: adding up a rounded 17 three times would give
    // 51.
    EXPECT_EQ(frameMilliseconds(60, 3), 50u);
    EXPECT_EQ(frameMilliseconds(60, 120), 2000u);
    EXPECT_EQ(frameMilliseconds(30, 24), 800u);
    // 1000 / 7 is 142.86, so cutting off the fraction would give 142.
    EXPECT_EQ(frameMilliseconds(7, 1), 143u);
}

} // namespace
