// The real window on the display: its size and place, the projection of its first frame, and
// the size, close and quit round trips through the message queue. Message boxes are faked so
// that a failure shows up in the test instead of waiting for a click.
#include "base/Platform.h"
#include "platform/win32/GlWindow.h"
#include "platform/win32/WindowProc.h"
#include "tests/platform/win32/FakeWin32.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace {

constexpr int MaxPolls = 10000;  // far more than any queue here holds

struct Viewport {
    GLint x, y, width, height;
};

Viewport currentViewport()
{
    std::array<GLint, 4> values{};
    glGetIntegerv(GL_VIEWPORT, values.data());
    return {values[0], values[1], values[2], values[3]};
}

// The aspect (width / height) and the vertical scale of the perspective projection in force.
struct Perspective {
    double aspect;
    double verticalScale;
};

Perspective currentPerspective()
{
    std::array<GLdouble, 16> m{};
    glGetDoublev(GL_PROJECTION_MATRIX, m.data());
    return {m[5] / m[0], m[5]};
}

// 1 / tan(22.5 degrees): the vertical scale of a 45-degree field of view.
const double FortyFiveDegreeScale = 1.0 / std::tan(22.5 * 3.14159265358979323846 / 180.0);

// Polls until the queue is empty; the result of the last poll.
PollResult drain()
{
    PollResult result = PollResult::Empty;
    for (int i = 0; i < MaxPolls; ++i) {
        result = platform::pollEvent();
        if (result != PollResult::Handled) {
            break;
        }
    }
    return result;
}

class WindowOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake.fakeBoxes();
        fake.fakeDisplay();
        ASSERT_TRUE(platform::createWindow("Vantrel", 800, 600, 16, fullscreenRequest()))
            << (fake.boxes.empty() ? std::string("no box") : fake.boxes[0].text);
        holder = GlWindow::instance();
        ASSERT_NE(holder, nullptr);
        window = holder->windowHandle();
    }

    void TearDown() override
    {
        if (holder != nullptr && holder->windowHandle() != nullptr) {
            platform::destroyWindow();
        }
        for (const FakeWin32::Box& box : fake.boxes) {
            if (box.caption != "Kro") {
                ADD_FAILURE() << box.caption << ": " << box.text;
            }
        }
    }

    virtual bool fullscreenRequest() const { return false; }

    FakeWin32 fake;
    GlWindow* holder = nullptr;
    HWND window = nullptr;
};

TEST_F(WindowOnScreen, ClientAreaIsExactlyTheRequestedSizeAndTheWindowStartsAtTheCorner)
{
    RECT client{};
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(client.right - client.left, 800);
    EXPECT_EQ(client.bottom - client.top, 600);

    RECT outer{};
    ASSERT_TRUE(GetWindowRect(window, &outer));
    EXPECT_EQ(outer.left, 0);
    EXPECT_EQ(outer.top, 0);
    EXPECT_GT(outer.right - outer.left, 800) << "the frame is outside the client area";
    EXPECT_GT(outer.bottom - outer.top, 600) << "the title bar is outside the client area";

    std::array<char, 64> title{};
    GetWindowTextA(window, title.data(), static_cast<int>(title.size()));
    EXPECT_STREQ(title.data(), "Vantrel");
    EXPECT_TRUE(IsWindowVisible(window));
    std::array<char, 64> className{};
    GetClassNameA(window, className.data(), static_cast<int>(className.size()));
    EXPECT_STREQ(className.data(), "OpenGL");
}

TEST_F(WindowOnScreen, ContextIsCurrentDoubleBufferedWithADepthBuffer)
{
    EXPECT_EQ(wglGetCurrentContext(), holder->hglrc);
    EXPECT_EQ(wglGetCurrentDC(), holder->deviceContext());
    GLboolean doubleBuffered = GL_FALSE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    EXPECT_EQ(doubleBuffered, GL_TRUE);
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GE(depthBits, 16);
}

// Nothing but the size message of the shown window sets the projection before the first frame.
TEST_F(WindowOnScreen, FirstFrameAlreadyHasTheProjectionOfTheClientArea)
{
    const Viewport viewport = currentViewport();
    EXPECT_EQ(viewport.x, 0);
    EXPECT_EQ(viewport.y, 0);
    EXPECT_EQ(viewport.width, 800);
    EXPECT_EQ(viewport.height, 600);
    const Perspective perspective = currentPerspective();
    EXPECT_NEAR(perspective.verticalScale, FortyFiveDegreeScale, 1e-5) << "no perspective was set";
    EXPECT_NEAR(perspective.aspect, 800.0 / 600.0, 1e-5);
}

TEST_F(WindowOnScreen, SizeMessageSetsViewportAndAspectFromItsUnsignedHalves)
{
    const struct {
        int width, height;          // what the message carries
        int viewportWidth, viewportHeight;
        double aspect;
    } cases[] = {
        {1024, 300, 1024, 300, 1024.0 / 300.0},
        {640, 0, 640, 1, 640.0},  // minimised: a height of 0 is taken as 1
        {0, 480, 0, 480, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(windowProc(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.width, c.height)), 0);
        const Viewport viewport = currentViewport();
        EXPECT_EQ(viewport.width, c.viewportWidth);
        EXPECT_EQ(viewport.height, c.viewportHeight);
        if (c.aspect > 0.0) {
            EXPECT_NEAR(currentPerspective().aspect, c.aspect, c.aspect * 1e-6);
        }
    }
    // Halves of 32768 and more would be negative if read as signed.
    EXPECT_EQ(windowProc(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(40000, 50000)), 0);
    EXPECT_NEAR(currentPerspective().aspect, 0.8, 1e-6);
}

TEST_F(WindowOnScreen, SizeMessageWithoutACurrentContextChangesNothing)
{
    fake.fakeCurrentContext();
    fake.currentContext = nullptr;

    EXPECT_EQ(windowProc(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(1024, 300)), 0);

    const Viewport viewport = currentViewport();
    EXPECT_EQ(viewport.width, 800);
    EXPECT_EQ(viewport.height, 600);
    EXPECT_NEAR(currentPerspective().aspect, 800.0 / 600.0, 1e-5);
}

TEST_F(WindowOnScreen, KeysNeverReachTheDefaultProcedure)
{
    fake.fakeDefaultHandling();
    for (WPARAM key : {WPARAM{VK_F1}, WPARAM{VK_F3}, WPARAM{VK_F5}, WPARAM{VK_F10}, WPARAM{'X'}}) {
        EXPECT_EQ(windowProc(window, WM_KEYDOWN, key, 1), 0) << "virtual key " << key;
    }
    EXPECT_TRUE(fake.defaultHandled.empty());
}

// The user's close goes through the system menu command to WM_CLOSE, which only asks for the
// quit: the window stays until teardown and the loop sees the quit with code 0.
TEST_F(WindowOnScreen, CloseEndsTheLoopWithCodeZeroAndTheWindowLastsUntilTeardown)
{
    drain();
    ASSERT_TRUE(PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0));

    EXPECT_EQ(drain(), PollResult::Quit);
    EXPECT_EQ(platform::quitCode(), 0);
    EXPECT_TRUE(IsWindow(window)) << "closing must not destroy the window";
}

TEST_F(WindowOnScreen, LoopSeesTheQuitCodePostedAndIsEmptyWhenNothingWaits)
{
    EXPECT_EQ(drain(), PollResult::Empty);
    platform::postQuit(3);
    EXPECT_EQ(drain(), PollResult::Quit);
    EXPECT_EQ(platform::quitCode(), 3);
    // Wine may still send the window a message of its own (a paint, a focus change) after the quit.
    EXPECT_EQ(drain(), PollResult::Empty) << "the quit is taken once";
}

TEST_F(WindowOnScreen, TeardownReleasesContextWindowAndClass)
{
    const HINSTANCE module = holder->hinstance;

    platform::destroyWindow();

    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_FALSE(IsWindow(window));
    WNDCLASSA unused{};
    EXPECT_FALSE(GetClassInfoA(module, "OpenGL", &unused)) << "the class is still registered";
    EXPECT_EQ(holder->windowHandle(), nullptr);
    EXPECT_EQ(holder->deviceContext(), nullptr);
    EXPECT_TRUE(fake.boxes.empty()) << fake.boxes[0].caption << ": " << fake.boxes[0].text;
}

// The display refuses the mode (faked: a real switch would change the display the tests run on)
// and the user answers Yes.
class RefusedFullscreenOnScreen : public WindowOnScreen {
protected:
    void SetUp() override
    {
        fake.displayChangeResult = DISP_CHANGE_BADMODE;
        fake.questionAnswer = IDYES;
        WindowOnScreen::SetUp();
    }

    bool fullscreenRequest() const override { return true; }
};

TEST_F(RefusedFullscreenOnScreen, OpensWindowedWithTheFullClientAreaAndTheCursorShown)
{
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.boxes[0].caption, "Kro");
    EXPECT_FALSE(holder->fullscreen);
    RECT client{};
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(client.right, 800);
    EXPECT_EQ(client.bottom, 600);
    EXPECT_NE(GetWindowLongA(window, GWL_STYLE) & WS_CAPTION, 0) << "a windowed frame has a title bar";

    fake.calls.clear();
    platform::destroyWindow();
    EXPECT_EQ(fake.calls, std::vector<std::string>{}) << "neither the display mode nor the cursor is touched";
}

} // namespace
