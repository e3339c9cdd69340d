// The window procedure's answers to key, close and other messages, and the key mapping.
#include "platform/win32/WindowProc.h"

#include "particles/EffectTable.h"
#include "tests/platform/win32/FakeWin32.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The table holds each of F1 to F5 and a sample of the rest. Virtual-key codes of letters and
// digits equal their character codes, so 'A' and '1' stand for those keys, and 0 is no key at all.
TEST(KeyForVirtualKey, FunctionKeysAreTheirOwnAndOtherKeysAreOther)
{
    const struct {
        WPARAM virtualKey;
        Key key;
    } cases[] = {
        {VK_F1, Key::F1},        {VK_F2, Key::F2},         {VK_F3, Key::F3},     {VK_F4, Key::F4},
        {VK_F5, Key::F5},        {VK_ESCAPE, Key::Other},  {VK_RETURN, Key::Other}, {'A', Key::Other},
        {'1', Key::Other},       {0, Key::Other},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyForVirtualKey(c.virtualKey), c.key) << "virtual key 0x" << std::hex << c.virtualKey;
    }
}

// Every effect's key comes from some virtual key, and every key the map gives has an effect.
TEST(KeyForVirtualKey, MapsExactlyTheKeysOfTheEffectTable)
{
    // The loop runs over the whole virtual-key range, 0 to 255, and checks one direction: a mapped
    // key must have an effect. The set it collects serves the opposite check below, so a key that
    // several codes give still counts once.
    std::set<Key> mapped;
    for (WPARAM virtualKey = 0; virtualKey <= 0xFF; ++virtualKey) {
        const Key key = keyForVirtualKey(virtualKey);
        if (key != Key::Other) {
            mapped.insert(key);
            EXPECT_NE(EffectTable::forKey(key), nullptr)
                << "virtual key 0x" << std::hex << virtualKey << " gives " << keyName(key) << ", which no effect has";
        }
    }
    // Catches an effect that was added to the table without a virtual key to start it.
    for (const EffectRow& row : EffectTable::rows()) {
        EXPECT_EQ(mapped.count(row.key), 1u) << "no virtual key gives " << row.keyName() << ", the key of " << row.name;
    }
}

// Handles such as FakeWin32::window() are made up, so the fakes go in before each test calls the
// procedure. The fake is a member, which makes its log and its table entries last for one test.
class WindowProcWithFakes : public ::testing::Test {
protected:
    void SetUp() override { fake.fakeEverything(); }

    FakeWin32 fake;
};

TEST_F(WindowProcWithFakes, EveryKeyDownIsSwallowedWithResultZero)
{
    // The list mixes keys that start an effect with keys that map to nothing, since both must end
    // with result 0.
    for (WPARAM key : {WPARAM{VK_F1}, WPARAM{VK_F2}, WPARAM{VK_F4}, WPARAM{VK_F5}, WPARAM{VK_F3}, WPARAM{VK_SPACE},
                       WPARAM{'Q'}, WPARAM{VK_ESCAPE}}) {
        // Bit 30 set: an auto-repeat, which acts like any other key-down.
        EXPECT_EQ(windowProc(FakeWin32::window(), WM_KEYDOWN, key, 0x40000001), 0) << "virtual key " << key;
    }
    EXPECT_TRUE(fake.defaultHandled.empty()) << "keys must not reach DefWindowProcA";
}

TEST_F(WindowProcWithFakes, OtherMessagesGoToTheDefaultProcedureUnchangedWithItsResult)
{
    // The lParam values have the layout Windows gives them: 0xC0000001 is a key-up (bits 30 and
    // 31) with a repeat count of 1, 0x20000001 has the Alt bit 29, and 0x00640032 puts the mouse
    // at x 50, y 100.
    const struct {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } cases[] = {
        {WM_KEYUP, VK_F1, 0xC0000001},
        {WM_SYSKEYDOWN, VK_F10, 0x20000001},
        {WM_CHAR, 'a', 1},
        {WM_PAINT, 0, 0},
        {WM_SYSCOMMAND, SC_CLOSE, 0},
        {WM_MOUSEMOVE, 0, 0x00640032},
    };
    for (const auto& c : cases) {
        // The record grows with each call, so it is emptied to let the size check below prove one
        // call per message.
        fake.defaultHandled.clear();
        EXPECT_EQ(windowProc(FakeWin32::window(), c.message, c.wParam, c.lParam), FakeWin32::DefaultResult)
            << "message 0x" << std::hex << c.message;
        ASSERT_EQ(fake.defaultHandled.size(), 1u) << "message 0x" << std::hex << c.message;
        EXPECT_EQ(fake.defaultHandled[0].hwnd, FakeWin32::window());
        EXPECT_EQ(fake.defaultHandled[0].message, c.message);
        EXPECT_EQ(fake.defaultHandled[0].wParam, c.wParam);
        EXPECT_EQ(fake.defaultHandled[0].lParam, c.lParam);
    }
}

TEST_F(WindowProcWithFakes, CloseAsksForQuitWithCodeZeroAndLeavesTheWindow)
{
    // The message queue is the thread's real one. A quit left there by an earlier test would
    // satisfy the check at the end even if WM_CLOSE posted nothing.
    MSG stale;
    while (PeekMessageA(&stale, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }

    EXPECT_EQ(windowProc(FakeWin32::window(), WM_CLOSE, 0, 0), 0);

    EXPECT_TRUE(fake.defaultHandled.empty()) << "the default procedure would destroy the window";
    EXPECT_TRUE(fake.calls.empty()) << "nothing is released: " << (fake.calls.empty() ? "" : fake.calls[0]);
    MSG quit{};
    ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "no quit was posted";
    // The wParam of WM_QUIT carries the exit code.
    EXPECT_EQ(quit.wParam, 0u);
}

} // namespace
