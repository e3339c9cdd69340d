// The event queue hands each event, oldest first, to the handlers its poller names, and keeps a
// quit to itself; it needs no shell (this test links only the base).
#include "base/EventQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the handlers were handed, one word per call.
std::vector<std::string> handed;

void keyHandler(Key key) { handed.push_back(std::string("key ") + keyName(key)); }
void resizeHandler(int width, int height)
{
    handed.push_back("resize " + std::to_string(width) + "x" + std::to_string(height));
}
void closeHandler() { handed.push_back("close"); }

constexpr EventHandlers Recording{keyHandler, resizeHandler, closeHandler};

} // namespace

TEST(EventQueue, HandsEachEventOldestFirstToThePollersHandlers)
{
    handed.clear();
    EventQueue queue;
    queue.pushResize(640, 480);
    queue.pushKey(Key::F3);
    queue.pushClose();
    queue.pushKey(Key::Other);
    ASSERT_EQ(queue.size(), 4u);

    for (int poll = 0; poll < 4; ++poll) {
        EXPECT_EQ(queue.dispatchNext(Recording), PollResult::Handled) << "poll " << poll;
    }
    const std::vector<std::string> expected{"resize 640x480", "key F3", "close", "key other"};
    EXPECT_EQ(handed, expected);
    EXPECT_EQ(queue.dispatchNext(Recording), PollResult::Empty);
    EXPECT_EQ(handed.size(), 4u) << "an empty poll hands nothing";
}

TEST(EventQueue, AQuitEndsThePollsWithItsCodeAndReachesNoHandler)
{
    handed.clear();
    EventQueue queue;
    EXPECT_EQ(queue.quitCode(), 0) << "before any quit";
    queue.pushQuit(3);
    queue.pushKey(Key::F1);

    EXPECT_EQ(queue.dispatchNext(Recording), PollResult::Quit);
    EXPECT_EQ(queue.quitCode(), 3);
    EXPECT_TRUE(handed.empty()) << "the quit was handed to a handler";
    EXPECT_EQ(queue.dispatchNext(Recording), PollResult::Handled) << "what came after the quit still waits";
    EXPECT_EQ(handed, std::vector<std::string>{"key F1"});
}
