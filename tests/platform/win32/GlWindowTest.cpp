// The window holder's calls, requests, failure reports and teardown, against faked system calls.
#include "platform/win32/GlWindow.h"

#include "platform/win32/WindowProc.h"
#include "tests/platform/win32/FakeWin32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// The fakes log calls by name in the order they arrive, and the tests compare the whole log with
// lists spliced from these four. An extra, missing or swapped system call therefore fails a test,
// and a deliberate change of order is made here.
const Calls ClassRegistration = {"GetModuleHandleA", "LoadIconA", "LoadCursorA", "RegisterClassA"};
// The order matters to Windows as well: the grown rectangle gives CreateWindowExA its size, and a
// device context needs its pixel format set before wglCreateContext can make a context for it.
const Calls WindowAndContext = {"AdjustWindowRectEx", "CreateWindowExA", "GetDC", "ChoosePixelFormat",
                                "SetPixelFormat", "wglCreateContext", "wglMakeCurrent"};
// Kept apart from the list above because a failed create stops before this point: wglMakeCurrent
// is the last call that the failure table makes fail.
const Calls ShowAndFocus = {"ShowWindow", "SetForegroundWindow", "SetFocus"};
// Release runs against the order of creation. The context stops being current before it is
// deleted, the device context goes before its window, and the class comes last because Windows
// won't unregister a class that still has a window.
const Calls FullTeardown = {"wglMakeCurrent", "wglDeleteContext", "ReleaseDC", "DestroyWindow", "UnregisterClassA"};

// Taking whole lists lets a test put a braced literal between the named ones, as the fullscreen
// tests do for the mode switch and the cursor call.
Calls joined(std::initializer_list<Calls> parts)
{
    Calls all;
    for (const Calls& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The calls up to and including the named one.
Calls upTo(const Calls& calls, const std::string& last)
{
    auto end = std::find(calls.begin(), calls.end(), last);
    // A found name is included by stepping one past it. With GetDC in the success list this gives
    // the four class calls plus AdjustWindowRectEx, CreateWindowExA and GetDC, seven in all. A
    // name that is not found gives the whole list, since stepping past end() would be undefined.
    return Calls(calls.begin(), end == calls.end() ? end : end + 1);
}

// The whole entry has to match, argument included, so a logged ShowCursor(TRUE) does not count as
// ShowCursor(FALSE).
bool called(const FakeWin32& fake, const std::string& call)
{
    return std::find(fake.calls.begin(), fake.calls.end(), call) != fake.calls.end();
}

class GlWindowWithFakes : public ::testing::Test {
protected:
    void SetUp() override { fake.fakeEverything(); }

    // The tests that create through this helper share one request, which is where the 800, 600 and
    // 16 in their expectations come from.
    bool create(bool fullscreen) { return window.create("Vantrel", 800, 600, 16, fullscreen); }

    // Declared before the window so that it is destroyed after it: the fakes are still there while
    // the holder goes away.
    FakeWin32 fake;
    GlWindow window;
};

TEST_F(GlWindowWithFakes, WindowedCreateMakesEveryCallInOrderAndKeepsTheHandles)
{
    ASSERT_TRUE(create(false));

    EXPECT_EQ(fake.calls, joined({ClassRegistration, WindowAndContext, ShowAndFocus}));
    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_EQ(window.hinstance, FakeWin32::module());
    EXPECT_EQ(window.windowHandle(), FakeWin32::window());
    EXPECT_EQ(window.deviceContext(), FakeWin32::deviceContext());
    EXPECT_EQ(window.hglrc, FakeWin32::renderingContext());
    EXPECT_FALSE(window.fullscreen);
    EXPECT_EQ(window.width, 800);
    EXPECT_EQ(window.height, 600);
    EXPECT_EQ(window.bits, 16);
    EXPECT_STREQ(window.title, "Vantrel");
    // Teardown calls wglMakeCurrent too, with null handles, so a single entry holding both real
    // handles shows that create activated the context once and released nothing.
    ASSERT_EQ(fake.makeCurrentCalls.size(), 1u);
    EXPECT_EQ(fake.makeCurrentCalls[0].first, FakeWin32::deviceContext());
    EXPECT_EQ(fake.makeCurrentCalls[0].second, FakeWin32::renderingContext());
    EXPECT_EQ(fake.showCommand, SW_SHOW);
}

TEST_F(GlWindowWithFakes, WindowClassIsTheOwnDcOpenGlClassWithStockIconAndCursor)
{
    ASSERT_TRUE(create(false));

    const WNDCLASSA& registered = fake.windowClass;
    // 0x23 is CS_VREDRAW (1), CS_HREDRAW (2) and CS_OWNDC (0x20) added up. The own device context
    // matters because the pixel format is set on it and the rendering context draws through it for
    // the whole life of the window.
    EXPECT_EQ(registered.style, static_cast<UINT>(0x23));
    EXPECT_EQ(registered.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW | CS_OWNDC));
    EXPECT_EQ(registered.lpfnWndProc, &windowProc);
    EXPECT_EQ(registered.cbClsExtra, 0);
    EXPECT_EQ(registered.cbWndExtra, 0);
    EXPECT_EQ(registered.hInstance, FakeWin32::module());
    EXPECT_EQ(registered.hIcon, FakeWin32::icon());
    EXPECT_EQ(fake.iconName, IDI_WINLOGO);
    EXPECT_EQ(registered.hCursor, FakeWin32::cursor());
    EXPECT_EQ(fake.cursorName, IDC_ARROW);
    // With no background brush Windows does not paint over the client area before OpenGL draws it.
    EXPECT_EQ(registered.hbrBackground, nullptr);
    EXPECT_EQ(registered.lpszMenuName, nullptr);
    EXPECT_EQ(fake.registeredClassName, "OpenGL");
}

TEST_F(GlWindowWithFakes, PixelFormatRequestIsDoubleBufferedRgbaWithSixteenBitDepthAndNothingElse)
{
    // 24 is asked for instead of the helper's 16 so that the colour depth cannot be confused with
    // the fixed depth buffer size of 16.
    ASSERT_TRUE(window.create("Vantrel", 800, 600, 24, false));

    PIXELFORMATDESCRIPTOR expected;
    // The byte comparison below reads the whole structure, so every field not named here has to
    // start at zero.
    std::memset(&expected, 0, sizeof expected);
    expected.nSize = 40;
    expected.nVersion = 1;
    // 0x25 is PFD_DOUBLEBUFFER (1), PFD_DRAW_TO_WINDOW (4) and PFD_SUPPORT_OPENGL (0x20).
    expected.dwFlags = 0x25;
    expected.iPixelType = PFD_TYPE_RGBA;
    expected.cColorBits = 24;
    expected.cDepthBits = 16;
    expected.iLayerType = PFD_MAIN_PLANE;

    const PIXELFORMATDESCRIPTOR& chosen = fake.chosenFormat;
    EXPECT_EQ(chosen.nSize, 40);
    EXPECT_EQ(chosen.nVersion, 1);
    EXPECT_EQ(chosen.dwFlags, static_cast<DWORD>(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER));
    EXPECT_EQ(chosen.cColorBits, 24) << "the colour depth is the bits argument";
    EXPECT_EQ(chosen.cDepthBits, 16);
    // Compares all 40 bytes, so a stray request for alpha, stencil or accumulation bits fails here
    // although no line above names those fields.
    EXPECT_EQ(std::memcmp(&chosen, &expected, sizeof expected), 0) << "a field that must be zero is set";
    EXPECT_EQ(std::memcmp(&fake.setFormat, &expected, sizeof expected), 0)
        << "SetPixelFormat must get the same descriptor";
    // The number that ChoosePixelFormat returned has to be handed on unchanged.
    EXPECT_EQ(fake.setFormatNumber, FakeWin32::PixelFormat);
}

TEST_F(GlWindowWithFakes, WindowedFrameIsGrownAroundTheClientAreaAndPlacedAtTheCorner)
{
    ASSERT_TRUE(create(false));

    // 0xCF0000 is WS_OVERLAPPEDWINDOW alone. The two clip flags are added only for
    // CreateWindowExA, as they have no effect on the size of the frame.
    EXPECT_EQ(fake.adjustment.style, static_cast<DWORD>(0xCF0000));
    EXPECT_EQ(fake.adjustment.extendedStyle, static_cast<DWORD>(WS_EX_APPWINDOW | WS_EX_WINDOWEDGE));
    EXPECT_EQ(fake.adjustment.menu, FALSE);
    EXPECT_EQ(fake.adjustment.before.left, 0);
    EXPECT_EQ(fake.adjustment.before.top, 0);
    EXPECT_EQ(fake.adjustment.before.right, 800);
    EXPECT_EQ(fake.adjustment.before.bottom, 600);

    const FakeWin32::WindowRequest& request = fake.windowRequest;
    EXPECT_EQ(request.extendedStyle, static_cast<DWORD>(WS_EX_APPWINDOW | WS_EX_WINDOWEDGE));
    EXPECT_EQ(request.className, "OpenGL");
    EXPECT_EQ(request.title, "Vantrel");
    EXPECT_EQ(request.style, static_cast<DWORD>(WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    EXPECT_EQ(request.x, 0);
    EXPECT_EQ(request.y, 0);
    const RECT& grown = fake.adjustment.after;
    // Growing the frame moves the left and top edges below zero, so the size has to be a
    // difference of edges: a rectangle from -8 to 808 would be 816 wide. The window itself still
    // goes to 0, 0 and not to the negative corner.
    EXPECT_EQ(request.width, grown.right - grown.left);
    EXPECT_EQ(request.height, grown.bottom - grown.top);
    EXPECT_GT(request.width, 800) << "the frame adds to the client width";
    EXPECT_GT(request.height, 600) << "the title bar adds to the client height";
    EXPECT_EQ(request.parent, nullptr);
    EXPECT_EQ(request.menu, nullptr);
    EXPECT_EQ(request.instance, FakeWin32::module());
    EXPECT_EQ(request.parameter, nullptr);
}

TEST_F(GlWindowWithFakes, FullscreenSwitchesTheModeHidesTheCursorAndMakesAFramelessPopup)
{
    ASSERT_TRUE(create(true));

    // The mode switch belongs between the class and the window: a failed registration must not
    // touch the display, and the popup is made once the screen already has its size.
    EXPECT_EQ(fake.calls, joined({ClassRegistration, {"ChangeDisplaySettingsA(mode)", "ShowCursor(FALSE)"},
                                  WindowAndContext, ShowAndFocus}));
    EXPECT_TRUE(window.fullscreen);

    DEVMODEA expected;
    std::memset(&expected, 0, sizeof expected);
    expected.dmSize = 156;
    expected.dmPelsWidth = 800;
    expected.dmPelsHeight = 600;
    expected.dmBitsPerPel = 16;
    // 0x1C0000 is DM_BITSPERPEL (0x40000), DM_PELSWIDTH (0x80000) and DM_PELSHEIGHT (0x100000).
    // Windows takes from the structure only the fields whose bits are set in this mask.
    expected.dmFields = 0x1C0000;
    EXPECT_EQ(fake.displayMode.dmSize, 156);
    EXPECT_EQ(fake.displayMode.dmFields, static_cast<DWORD>(DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT));
    EXPECT_EQ(fake.displayMode.dmPelsWidth, 800u);
    EXPECT_EQ(fake.displayMode.dmPelsHeight, 600u);
    EXPECT_EQ(fake.displayMode.dmBitsPerPel, 16u);
    EXPECT_EQ(std::memcmp(&fake.displayMode, &expected, sizeof expected), 0)
        << "only size, width, height, depth and their field mask may be set";
    // This flag makes the mode temporary, so it is not stored as the user's own setting.
    EXPECT_EQ(fake.displayFlags, static_cast<DWORD>(CDS_FULLSCREEN));

    EXPECT_EQ(fake.adjustment.style, static_cast<DWORD>(WS_POPUP));
    EXPECT_EQ(fake.adjustment.extendedStyle, static_cast<DWORD>(WS_EX_APPWINDOW));
    EXPECT_EQ(fake.windowRequest.extendedStyle, static_cast<DWORD>(WS_EX_APPWINDOW));
    EXPECT_EQ(fake.windowRequest.style, static_cast<DWORD>(WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    EXPECT_EQ(fake.windowRequest.x, 0);
    EXPECT_EQ(fake.windowRequest.y, 0);
    EXPECT_EQ(fake.windowRequest.width, 800) << "a popup has no frame to add";
    EXPECT_EQ(fake.windowRequest.height, 600);
}

TEST_F(GlWindowWithFakes, FullscreenTeardownRestoresTheDisplayAndCursorBeforeReleasing)
{
    ASSERT_TRUE(create(true));
    // Drops the entries made by create, so the comparison below sees the teardown alone.
    fake.calls.clear();

    window.destroy();

    // Passing null for the mode brings back the display settings stored in the registry, which
    // undoes the temporary switch.
    EXPECT_EQ(fake.calls, joined({{"ChangeDisplaySettingsA(null)", "ShowCursor(TRUE)"}, FullTeardown}));
    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_TRUE(window.fullscreen) << "teardown leaves the mode flag alone";
}

TEST_F(GlWindowWithFakes, RefusedFullscreenAnsweredOtherThanYesAsksThenClosesWithoutTeardown)
{
    // MessageBoxA returns 0 when it cannot show the box, and that has to count as a refusal just
    // like No: only IDYES goes on to a window.
    for (int answer : {IDNO, 0}) {
        SCOPED_TRACE("answer " + std::to_string(answer));
        fake.calls.clear();
        fake.boxes.clear();
        fake.displayChangeResult = DISP_CHANGE_BADMODE;
        fake.questionAnswer = answer;
        // A new holder for each answer, so that nothing left by the first refusal can affect the
        // second.
        GlWindow refused;

        EXPECT_FALSE(refused.create("Vantrel", 800, 600, 16, true));

        // ShowCursor is absent because the cursor is hidden only once the display has accepted the
        // mode.
        EXPECT_EQ(fake.calls,
                  joined({ClassRegistration,
                          {"ChangeDisplaySettingsA(mode)",
                           "MessageBoxA: The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use "
                           "Windowed Mode Instead?",
                           "MessageBoxA: Program Will Now Close."}}));
        ASSERT_EQ(fake.boxes.size(), 2u);
        EXPECT_EQ(fake.boxes[0].owner, nullptr);
        EXPECT_EQ(fake.boxes[0].caption, "Kro");
        EXPECT_EQ(fake.boxes[0].flags, static_cast<UINT>(MB_YESNO | MB_ICONEXCLAMATION));
        EXPECT_EQ(fake.boxes[1].owner, nullptr);
        EXPECT_EQ(fake.boxes[1].caption, "ERROR");
        EXPECT_EQ(fake.boxes[1].flags, static_cast<UINT>(MB_OK | MB_ICONSTOP));
        EXPECT_EQ(refused.windowHandle(), nullptr);
    }
}

TEST_F(GlWindowWithFakes, RefusedFullscreenAnsweredYesGoesOnWindowedAndTearsDownWithoutRestoring)
{
    fake.displayChangeResult = DISP_CHANGE_BADMODE;
    fake.questionAnswer = IDYES;

    ASSERT_TRUE(create(true));

    // The flag is cleared on Yes, and the rest follows from it: the windowed styles below, the
    // grown frame, and a teardown that restores neither display nor cursor.
    EXPECT_FALSE(window.fullscreen);
    // ShowCursor keeps a count, so a hide on this path would need a matching show, which the
    // windowed teardown does not make.
    EXPECT_FALSE(called(fake, "ShowCursor(FALSE)")) << "the cursor stays visible";
    ASSERT_EQ(fake.boxes.size(), 1u) << "only the question";
    EXPECT_EQ(fake.windowRequest.style, static_cast<DWORD>(WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    EXPECT_EQ(fake.windowRequest.extendedStyle, static_cast<DWORD>(WS_EX_APPWINDOW | WS_EX_WINDOWEDGE));
    EXPECT_EQ(fake.adjustment.style, static_cast<DWORD>(WS_OVERLAPPEDWINDOW));
    EXPECT_GT(fake.windowRequest.width, 800);

    fake.calls.clear();
    window.destroy();
    EXPECT_EQ(fake.calls, FullTeardown) << "no display restore and no cursor call";
}

TEST_F(GlWindowWithFakes, FailedClassRegistrationReportsWithoutTeardownOrModeSwitch)
{
    fake.fail("RegisterClassA");

    // Fullscreen is requested on purpose: the log can then show that registration comes before the
    // display is touched.
    EXPECT_FALSE(create(true));

    EXPECT_EQ(fake.calls, joined({ClassRegistration, {"MessageBoxA: Failed To Register The Window Class."}}));
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.boxes[0].caption, "ERROR");
    EXPECT_EQ(fake.boxes[0].flags, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_EQ(fake.boxes[0].owner, nullptr);
}

// Each failure after the class is registered releases what exists, unregisters the class, and
// only then shows its box.
TEST(GlWindowFailure, LaterFailuresTearDownWhatExistsBeforeReporting)
{
    // One row per call that can fail: the call, the release calls expected after it, and the text
    // of the box.
    struct Case {
        const char* failingCall;
        Calls teardown;
        const char* text;
    };
    // The teardown grows with what has been acquired. A failed wglCreateContext leaves no context
    // to delete, so its row starts at ReleaseDC, while a failed wglMakeCurrent leaves one and
    // needs the full list.
    const Case cases[] = {
        {"CreateWindowExA", {"UnregisterClassA"}, "Window Creation Error."},
        {"GetDC", {"DestroyWindow", "UnregisterClassA"}, "Can't Create A GL Device Context."},
        {"ChoosePixelFormat", {"ReleaseDC", "DestroyWindow", "UnregisterClassA"}, "Can't Find A Suitable PixelFormat."},
        {"SetPixelFormat", {"ReleaseDC", "DestroyWindow", "UnregisterClassA"}, "Can't Set The PixelFormat."},
        {"wglCreateContext", {"ReleaseDC", "DestroyWindow", "UnregisterClassA"}, "Can't Create A GL Rendering Context."},
        {"wglMakeCurrent", FullTeardown, "Can't Activate The GL Rendering Context."},
    };
    const Calls success = joined({ClassRegistration, WindowAndContext});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failingCall);
        // A new fake per row starts with an empty log and no failure carried over from the row
        // before.
        FakeWin32 caseFake;
        caseFake.fakeEverything();
        caseFake.fail(c.failingCall);
        GlWindow failing;

        EXPECT_FALSE(failing.create("Vantrel", 800, 600, 16, false));

        // For GetDC this is the seven calls up to GetDC, then DestroyWindow and UnregisterClassA,
        // then the box: ten entries. The failing call is itself in the log, and the box is last.
        EXPECT_EQ(caseFake.calls, joined({upTo(success, c.failingCall), c.teardown, {std::string("MessageBoxA: ") + c.text}}));
        ASSERT_EQ(caseFake.boxes.size(), 1u);
        EXPECT_EQ(caseFake.boxes[0].caption, "ERROR");
        EXPECT_EQ(caseFake.boxes[0].flags, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
        EXPECT_EQ(caseFake.boxes[0].owner, nullptr);
        EXPECT_EQ(caseFake.unregisteredClassName, "OpenGL");
        EXPECT_EQ(caseFake.unregisteredInstance, FakeWin32::module());
        EXPECT_EQ(failing.hglrc, nullptr);
        EXPECT_EQ(failing.deviceContext(), nullptr);
        EXPECT_EQ(failing.windowHandle(), nullptr);
    }
}

TEST_F(GlWindowWithFakes, FullscreenWindowFailureRestoresDisplayAndCursorBeforeTheBox)
{
    fake.fail("CreateWindowExA");

    EXPECT_FALSE(create(true));

    // The cursor and display are put back before the message appears, so the user reads it on the
    // normal desktop with a visible pointer.
    EXPECT_EQ(fake.calls, joined({ClassRegistration,
                                  {"ChangeDisplaySettingsA(mode)", "ShowCursor(FALSE)", "AdjustWindowRectEx",
                                   "CreateWindowExA", "ChangeDisplaySettingsA(null)", "ShowCursor(TRUE)",
                                   "UnregisterClassA", "MessageBoxA: Window Creation Error."}}));
}

TEST_F(GlWindowWithFakes, TeardownWithEveryReleaseFailingReportsEachInStepOrder)
{
    // The handles are set by hand instead of through create, so the log and the recorded
    // wglMakeCurrent calls hold only what teardown does.
    window.fullscreen = true;
    window.hinstance = FakeWin32::module();
    window.hwnd = FakeWin32::window();
    window.dc = FakeWin32::deviceContext();
    window.hglrc = FakeWin32::renderingContext();
    for (const char* release : {"wglMakeCurrent", "wglDeleteContext", "ReleaseDC", "DestroyWindow", "UnregisterClassA"}) {
        fake.fail(release, -1);
    }

    window.destroy();

    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces. The log shows that a failed step is reported at once and does not stop the steps
    // after it.
    EXPECT_EQ(fake.calls, (Calls{"ChangeDisplaySettingsA(null)", "ShowCursor(TRUE)",
                                 "wglMakeCurrent", "MessageBoxA: Release Of DC And RC Failed.",
                                 "wglDeleteContext", "MessageBoxA: Release Rendering Context Failed.",
                                 "ReleaseDC", "MessageBoxA: Release Device Context Failed.",
                                 "DestroyWindow", "MessageBoxA: Could Not Release hWnd.",
                                 "UnregisterClassA", "MessageBoxA: Could Not Unregister Class."}));
    ASSERT_EQ(fake.boxes.size(), 5u);
    for (const FakeWin32::Box& box : fake.boxes) {
        EXPECT_EQ(box.caption, "SHUTDOWN ERROR") << box.text;
        EXPECT_EQ(box.flags, static_cast<UINT>(MB_OK | MB_ICONINFORMATION)) << box.text;
        EXPECT_EQ(box.owner, nullptr) << box.text;
    }
    ASSERT_EQ(fake.makeCurrentCalls.size(), 1u);
    EXPECT_EQ(fake.makeCurrentCalls[0].first, nullptr);
    EXPECT_EQ(fake.makeCurrentCalls[0].second, nullptr);
    // The fields are null by the end, so these recorded values show that each release got the real
    // handle before its field was cleared.
    EXPECT_EQ(fake.deletedContext, FakeWin32::renderingContext());
    EXPECT_EQ(fake.released.window, FakeWin32::window());
    EXPECT_EQ(fake.released.dc, FakeWin32::deviceContext());
    EXPECT_EQ(fake.destroyedWindow, FakeWin32::window());
    EXPECT_EQ(fake.unregisteredClassName, "OpenGL");
    EXPECT_EQ(fake.unregisteredInstance, FakeWin32::module());
    // The handles are dropped even though their release failed, so a later teardown does not try
    // them again.
    EXPECT_EQ(window.hglrc, nullptr);
    EXPECT_EQ(window.dc, nullptr);
    EXPECT_EQ(window.hwnd, nullptr);
    EXPECT_EQ(window.hinstance, nullptr) << "a failed unregister drops the module handle";
    EXPECT_TRUE(window.fullscreen);
}

TEST_F(GlWindowWithFakes, SuccessfulTeardownReportsNothingAndKeepsNoStaleHandles)
{
    ASSERT_TRUE(create(false));
    fake.calls.clear();

    window.destroy();

    EXPECT_EQ(fake.calls, FullTeardown);
    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_EQ(window.hglrc, nullptr);
    EXPECT_EQ(window.deviceContext(), nullptr);
    EXPECT_EQ(window.windowHandle(), nullptr);
    // Unlike after a failed unregister, which sets it to null.
    EXPECT_EQ(window.hinstance, FakeWin32::module()) << "the module handle is not released";

    fake.calls.clear();
    window.destroy();
    // The context, device context and window steps are skipped because their handles are null now;
    // the class step does not depend on them and runs again.
    EXPECT_EQ(fake.calls, Calls{"UnregisterClassA"}) << "a second teardown has nothing left to release";
}

TEST(GlWindowInstance, IsMadeOnceAndKeptForEveryCall)
{
    GlWindow* first = GlWindow::instance();
    ASSERT_NE(first, nullptr);
    // Comparing the pointers is enough: no window is created, so this test makes do without the
    // fakes.
    EXPECT_EQ(GlWindow::instance(), first);
}

// The state instance() makes its holder in.
TEST(GlWindowInstance, NewHolderHasNoHandlesAndIsWindowed)
{
    // A local holder, because the one from instance() is shared by the whole process and may
    // already have been used by another test.
    const GlWindow fresh;
    EXPECT_EQ(fresh.dc, nullptr);
    EXPECT_EQ(fresh.hwnd, nullptr);
    EXPECT_EQ(fresh.hinstance, nullptr);
    EXPECT_EQ(fresh.hglrc, nullptr);
    EXPECT_FALSE(fresh.fullscreen);
    EXPECT_EQ(fresh.title, nullptr);
}

} // namespace
