// The Windows implementation of the platform seam: the window holder, the message queue of the
// window and the multimedia timer.
#include "base/Platform.h"

#include "platform/win32/GlWindow.h"

#include <windows.h>
#include <mmsystem.h>

#include <string>

namespace {

int quitCodeValue = 0;  // the wParam of the WM_QUIT that ended the loop

// Takes one message for the window, or else the quit request. The quit is a thread message with
// no window; some Windows versions leave it out of a peek filtered on a window, and a loop that
// never sees it would never end.
bool takeMessage(MSG& message, HWND window)
{
    return PeekMessageA(&message, window, 0, 0, PM_REMOVE) != 0 ||
           PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

} // namespace

namespace platform {

bool createWindow(const char* title, int width, int height, int bits, bool fullscreen)
{
    GlWindow* holder = GlWindow::instance();
    return holder != nullptr && holder->create(title, width, height, bits, fullscreen);
}

void destroyWindow()
{
    if (GlWindow* holder = GlWindow::instance()) {
        holder->destroy();
    }
}

const void* currentGlContext() { return wglGetCurrentContext(); }

void present()
{
    if (GlWindow* holder = GlWindow::instance()) {
        SwapBuffers(holder->deviceContext());
    }
}

PollResult pollEvent()
{
    GlWindow* holder = GlWindow::instance();
    MSG message{};
    if (!takeMessage(message, holder != nullptr ? holder->windowHandle() : nullptr)) {
        return PollResult::Empty;
    }
    if (message.message == WM_QUIT) {
        quitCodeValue = static_cast<int>(message.wParam);
        return PollResult::Quit;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
    return PollResult::Handled;
}

void postQuit(int code) { PostQuitMessage(code); }

int quitCode() { return quitCodeValue; }

std::uint32_t milliseconds() { return timeGetTime(); }

// The programs are built without a console, so the debugger output always has the line; standard
// error has it too when the program was given one (redirected, or under Wine from a terminal).
void reportProblem(const char* line)
{
    const std::string text = std::string(line) + "\n";
    OutputDebugStringA(text.c_str());
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error != nullptr && error != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(error, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
}

} // namespace platform
