// The window holder: window class, optional display-mode switch, window, pixel format and
// rendering context, and their release in reverse order.
#include "platform/win32/GlWindow.h"

#include "platform/common/WindowMessages.h"
#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32Messages.h"
#include "platform/win32/WindowProc.h"

#include <new>

namespace {

// Set on the first successful instance() call and not deleted in destroy(), which releases the
// system objects but leaves the holder for its callers.
GlWindow* theWindow = nullptr;

constexpr BYTE DepthBits = 16;  // depth buffer request, bits

// The frame and window styles differ by the two clip bits alone. Those do not change the border,
// so a size worked out from frame also fits the window; OpenGL windows are expected to carry both
// bits.
struct WindowStyles {
    DWORD extended;  // passed to both AdjustWindowRectEx and CreateWindowExA
    DWORD frame;     // the style the client rectangle is grown for
    DWORD window;    // the style the window is made with
};

WindowStyles stylesFor(bool fullscreen)
{
    if (fullscreen) {
        return {WS_EX_APPWINDOW, WS_POPUP, WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN};
    }
    return {WS_EX_APPWINDOW | WS_EX_WINDOWEDGE, WS_OVERLAPPEDWINDOW,
            WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN};
}

// The pixel format request: double-buffered RGBA of the given colour depth with a 16-bit depth
// buffer; every field not named stays zero.
PIXELFORMATDESCRIPTOR pixelFormatRequest(int bits)
{
    PIXELFORMATDESCRIPTOR request{};
    request.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    request.nVersion = 1;
    request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    request.iPixelType = PFD_TYPE_RGBA;
    request.cColorBits = static_cast<BYTE>(bits);
    request.cDepthBits = DepthBits;
    request.iLayerType = PFD_MAIN_PLANE;
    return request;
}

void reportError(const char* text, UINT flags)
{
    win32Api().messageBox(nullptr, text, windowmessages::ErrorCaption, flags);
}

void reportShutdownError(const char* text)
{
    win32Api().messageBox(nullptr, text, windowmessages::ShutdownCaption, MB_OK | MB_ICONINFORMATION);
}

} // namespace

GlWindow* GlWindow::instance()
{
    if (theWindow == nullptr) {
        theWindow = new (std::nothrow) GlWindow();
    }
    return theWindow;
}

// The arguments go into fields first because the steps below take none and read the fields. The
// order is fixed: the window needs its class, a fullscreen window needs the new mode, and the
// contexts need the window.
bool GlWindow::create(const char* newTitle, int newWidth, int newHeight, int newBits, bool newFullscreen)
{
    width = newWidth;
    height = newHeight;
    bits = newBits;
    title = newTitle;
    fullscreen = newFullscreen;
    hinstance = win32Api().getModuleHandle(nullptr);

    if (!registerWindowClass()) {
        reportError(windowmessages::ClassRegistrationFailed, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // This may clear fullscreen and still succeed, so later steps must read the field and not
    // newFullscreen.
    if (fullscreen && !enterFullscreen()) {
        reportError(windowmessages::WillClose, MB_OK | MB_ICONSTOP);
        return false;
    }
    if (!openWindow()) {
        return failAfterTeardown(windowmessages::WindowCreationFailed);
    }
    // No message here: attachContext has already torn down and reported through failAfterTeardown.
    if (!attachContext()) {
        return false;
    }
    // Shown after the context is current, so windowProc can pass on the size message that showing
    // the window sends.
    win32Api().showWindow(hwnd, SW_SHOW);
    win32Api().setForegroundWindow(hwnd);
    win32Api().setFocus(hwnd);
    return true;
}

bool GlWindow::registerWindowClass()
{
    Win32Api& api = win32Api();
    WNDCLASSA windowClass{};
    // CS_OWNDC gives the window a private device context, which lets dc be held from attachContext
    // until destroy.
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    windowClass.lpfnWndProc = &windowProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = hinstance;
    windowClass.hIcon = api.loadIcon(nullptr, IDI_WINLOGO);
    windowClass.hCursor = api.loadCursor(nullptr, IDC_ARROW);
    // Without a background brush Windows does not erase the client area before OpenGL draws over
    // it.
    windowClass.hbrBackground = nullptr;
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = win32messages::ClassName;
    return api.registerClass(&windowClass) != 0;
}

bool GlWindow::enterFullscreen()
{
    Win32Api& api = win32Api();
    DEVMODEA mode{};
    mode.dmSize = sizeof(DEVMODEA);
    mode.dmPelsWidth = static_cast<DWORD>(width);
    mode.dmPelsHeight = static_cast<DWORD>(height);
    mode.dmBitsPerPel = static_cast<DWORD>(bits);
    // Windows reads just the members flagged here; the refresh rate, for one, is left to the
    // system.
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    if (api.changeDisplaySettings(&mode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL) {
        return true;
    }
    const int answer = api.messageBox(nullptr, windowmessages::FullscreenQuestion, windowmessages::FullscreenCaption,
                                      MB_YESNO | MB_ICONEXCLAMATION);
    // A result other than Yes counts as a refusal, including the 0 that a failed message box
    // returns.
    if (answer != IDYES) {
        return false;
    }
    // With the field cleared, stylesFor picks the bordered window and destroy leaves the display
    // mode and cursor alone.
    fullscreen = false;
    return true;
}

bool GlWindow::openWindow()
{
    Win32Api& api = win32Api();
    const WindowStyles styles = stylesFor(fullscreen);
    if (fullscreen) {
        // ShowCursor keeps a counter, so this decrement must be matched by the increment in
        // destroy. That also holds when window creation fails, since fullscreen is still set.
        api.showCursor(FALSE);
    }
    // The requested size is the client area. With 8-pixel borders and 31 pixels above, 800 by 600
    // becomes (-8, -31, 808, 608), so the window is made 816 by 639.
    RECT frame{0, 0, width, height};
    api.adjustWindowRectEx(&frame, styles.frame, FALSE, styles.extended);
    hwnd = api.createWindowEx(styles.extended, win32messages::ClassName, title, styles.window, 0, 0,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, hinstance,
                              nullptr);
    return hwnd != nullptr;
}

bool GlWindow::attachContext()
{
    Win32Api& api = win32Api();
    dc = api.getDC(hwnd);
    if (dc == nullptr) {
        return failAfterTeardown(windowmessages::DeviceContextFailed);
    }
    // The pixel format must be set before wglCreateContext, which builds the context for the
    // format of dc. ChoosePixelFormat gives the nearest match, so the depths obtained may differ
    // from the request; 0 means failure.
    const PIXELFORMATDESCRIPTOR request = pixelFormatRequest(bits);
    const int format = api.choosePixelFormat(dc, &request);
    if (format == 0) {
        return failAfterTeardown(windowmessages::PixelFormatNotFound);
    }
    if (!api.setPixelFormat(dc, format, &request)) {
        return failAfterTeardown(windowmessages::PixelFormatNotSet);
    }
    hglrc = api.wglCreateContext(dc);
    if (hglrc == nullptr) {
        return failAfterTeardown(windowmessages::ContextCreationFailed);
    }
    if (!api.wglMakeCurrent(dc, hglrc)) {
        return failAfterTeardown(windowmessages::ContextActivationFailed);
    }
    return true;
}

bool GlWindow::failAfterTeardown(const char* text)
{
    // Teardown comes before the message, so a fullscreen user reads the box on the restored
    // desktop with the cursor back.
    destroy();
    reportError(text, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

// Works on a partly built window: null handles are skipped, and a failed release is reported
// without stopping the ones after it.
void GlWindow::destroy()
{
    Win32Api& api = win32Api();
    if (fullscreen) {
        // A null mode with no flags returns the display to the mode stored in the registry.
        api.changeDisplaySettings(nullptr, 0);
        api.showCursor(TRUE);
    }
    if (hglrc != nullptr) {
        if (!api.wglMakeCurrent(nullptr, nullptr)) {
            reportShutdownError(windowmessages::ContextReleaseFailed);
        }
        if (!api.wglDeleteContext(hglrc)) {
            reportShutdownError(windowmessages::ContextDeletionFailed);
        }
        hglrc = nullptr;
    }
    // Both handles are dropped after their release whatever it gave: once released they name
    // nothing, and a failed release is not tried again.
    if (dc != nullptr) {
        if (api.releaseDC(hwnd, dc) == 0) {
            reportShutdownError(windowmessages::DeviceContextReleaseFailed);
        }
        dc = nullptr;
    }
    if (hwnd != nullptr) {
        if (!api.destroyWindow(hwnd)) {
            reportShutdownError(windowmessages::WindowReleaseFailed);
        }
        hwnd = nullptr;
    }
    // Comes last because Windows refuses to unregister a class that still has a window.
    if (!api.unregisterClass(win32messages::ClassName, hinstance)) {
        reportShutdownError(windowmessages::ClassUnregistrationFailed);
        hinstance = nullptr;
    }
}
