// The offscreen back end: its window, frames, event queue and clock, also through the game loop.
#include "base/Clock.h"
#include "base/Shell.h"
#include "base/Platform.h"
#include "platform/headless/HeadlessControl.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

std::array<int, 4> viewport()
{
    std::array<int, 4> value{};
    glGetIntegerv(GL_VIEWPORT, value.data());
    return value;
}

std::array<int, 3> pixelAt(const FrameImage& image, int x, int y)
{
    // offset gives the index of the red byte, with green and blue right behind it. Nothing here
    // checks the range, so the frame's size must be checked before pixels are read from it.
    const std::size_t at = image.offset(x, y);
    return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

class HeadlessPlatformTest : public ::testing::Test {
protected:
    // A failed assertion here makes gtest skip the test body, but TearDown still runs.
    void SetUp() override { ASSERT_TRUE(platform::createWindow("Vantrel", 320, 200, 16, false)); }
    void TearDown() override { platform::destroyWindow(); }
};

} // namespace

TEST_F(HeadlessPlatformTest, CreatedWindowHasItsViewportBeforeTheFirstFrame)
{
    EXPECT_TRUE(headless::windowOpen());
    EXPECT_EQ(viewport(), (std::array<int, 4>{0, 0, 320, 200}));
    std::array<double, 16> projection{};
    glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
    // In a perspective matrix element 5 is the vertical scale and element 0 is the same scale
    // divided by the aspect, so their quotient is the aspect, here 1.6.
    EXPECT_NEAR(projection[5] / projection[0], 320.0 / 200.0, 1e-4) << "aspect of the perspective";

    platform::destroyWindow();
    EXPECT_FALSE(headless::windowOpen());
    EXPECT_TRUE(headless::readFramebuffer().empty()) << "nothing to read without a context";
    // TearDown destroys this second window, so the test leaves the fixture as it found it.
    ASSERT_TRUE(platform::createWindow("Vantrel", 320, 200, 16, false)) << "a second window after teardown";
}

TEST_F(HeadlessPlatformTest, PresentKeepsThePictureTopRowFirst)
{
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Green over the top ten rows only; GL counts rows from the bottom.
    glEnable(GL_SCISSOR_TEST);
    // Rows 190 to 199 from the bottom are picture rows 0 to 9 from the top. glClear respects the
    // scissor box, so the rest stays red.
    glScissor(0, 190, 320, 10);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    // Only the difference is checked, because frames presented earlier in the process may already
    // be in the count.
    const int before = headless::framesPresented();
    platform::present();
    EXPECT_EQ(headless::framesPresented(), before + 1);

    const FrameImage& frame = headless::lastFrame();
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 200);
    // Three bytes a pixel and no padding between rows, 192000 bytes in all.
    ASSERT_EQ(frame.rgb.size(), 320u * 200u * 3u);
    EXPECT_EQ(pixelAt(frame, 0, 0), (std::array<int, 3>{0, 255, 0})) << "top-left";
    // Rows 9 and 10 lie on either side of the colour edge, so a flip that is off by a single row
    // fails here.
    EXPECT_EQ(pixelAt(frame, 319, 9), (std::array<int, 3>{0, 255, 0})) << "last green row";
    EXPECT_EQ(pixelAt(frame, 319, 10), (std::array<int, 3>{255, 0, 0})) << "first red row";
    EXPECT_EQ(pixelAt(frame, 0, 199), (std::array<int, 3>{255, 0, 0})) << "bottom-left";
}

TEST_F(HeadlessPlatformTest, QueuedEventsArePolledInOrderAndACloseEndsInAQuitWithCodeZero)
{
    headless::pushKey(Key::Other);
    headless::pushClose();
    EXPECT_EQ(headless::pendingEvents(), 2u);
    EXPECT_EQ(platform::pollEvent(), PollResult::Handled) << "the key";
    EXPECT_EQ(platform::pollEvent(), PollResult::Handled) << "the close, which posts the quit";
    // The count went from two to one with the key. Polling the close then took one event out and
    // put the quit in, so it is still one.
    EXPECT_EQ(headless::pendingEvents(), 1u);
    EXPECT_EQ(platform::pollEvent(), PollResult::Quit);
    EXPECT_EQ(platform::quitCode(), 0);
    EXPECT_EQ(platform::pollEvent(), PollResult::Empty);
}

TEST_F(HeadlessPlatformTest, QuitCarriesTheCodeItWasPostedWith)
{
    // A code other than zero tells a posted quit from the one a close leads to.
    platform::postQuit(3);
    EXPECT_EQ(platform::pollEvent(), PollResult::Quit);
    EXPECT_EQ(platform::quitCode(), 3);
}

TEST_F(HeadlessPlatformTest, ClockFollowsTheDrivenCounter)
{
    for (std::uint32_t value : {0u, 17u, 1500u, 60000u}) {
        headless::setMilliseconds(value);
        EXPECT_EQ(platform::milliseconds(), value);
        // The game clock is in seconds, so 1500 ms must read as 1.5. The comparison allows for
        // float rounding.
        EXPECT_FLOAT_EQ(gameclock::now(), static_cast<float>(value) * 0.001f);
    }
    headless::setMilliseconds(0);
}

TEST_F(HeadlessPlatformTest, QueuedReadingsComeOneACallAndTheLastOneStays)
{
    // The 5 must not show up in the readings below: queued values come before the counter's set
    // value.
    headless::setMilliseconds(5);
    headless::queueReadings({16, 16, 17});
    const std::uint64_t before = headless::readingsTaken();
    std::vector<std::uint32_t> seen;
    for (int call = 0; call < 5; ++call) {
        seen.push_back(platform::milliseconds());
    }
    // Calls four and five find the queue empty and repeat the 17.
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{16, 16, 17, 17, 17}));
    EXPECT_EQ(headless::readingsTaken() - before, 5u) << "every call is counted, queued or not";
    headless::queueReadings({40, 41});
    headless::queueReadings({50});
    // Were the second queue appended, three readings would be left and the next would be 40.
    EXPECT_EQ(headless::readingsLeft(), 1u) << "a new queue replaces what was left";
    EXPECT_EQ(platform::milliseconds(), 50u);
    headless::setMilliseconds(0);
}

TEST_F(HeadlessPlatformTest, GameLoopDrawsWhileTheQueueIsEmptyAndEndsAtTheClose)
{
    const int before = headless::framesPresented();
    EXPECT_TRUE(loopOnce());
    EXPECT_TRUE(loopOnce());
    EXPECT_EQ(headless::framesPresented(), before + 2);

    headless::pushClose();
    // An iteration that finds an event handles it and draws nothing. The close takes one iteration
    // and the quit it posts takes the next, which returns false.
    EXPECT_TRUE(loopOnce()) << "the close is handled";
    EXPECT_FALSE(loopOnce()) << "the quit ends the loop";
    EXPECT_EQ(headless::framesPresented(), before + 2) << "no frame while events wait";
    EXPECT_EQ(platform::quitCode(), 0);
}
