// The Linux implementation of the platform seam on SDL2.
#include "base/Platform.h"
#include "base/Shell.h"

#include "platform/sdl/SdlGlWindow.h"
#include "platform/sdl/SdlKeys.h"

#include <signal.h>

#include <chrono>
#include <csignal>
#include <cstdio>

namespace {

// The event type that carries the code given to postQuit, registered with the window; the
// quit travels through the queue so that the events posted before it are handled first.
Uint32 quitEventType = 0;
// A quit that could not be queued (no event type, or a full queue) ends the loop at the next poll.
bool quitPending = false;
int quitCodeValue = 0;

constexpr Uint32 NoEventType = static_cast<Uint32>(-1);  // what SDL_RegisterEvents gives on failure

// SDL turns SIGINT and SIGTERM into a quit event but leaves SIGHUP, which a closed terminal or a
// session's end sends, to end the process on the spot with the window and the display mode as
// they were. The handler only notes it; the next poll treats it like SIGTERM.
volatile std::sig_atomic_t hangUpReceived = 0;
struct sigaction hangUpBefore {};
bool hangUpHandled = false;

void noteHangUp(int) { hangUpReceived = 1; }

// A hang-up ignored by whoever started us (nohup) stays ignored.
void handleHangUp()
{
    struct sigaction current {};
    if (sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) {
        return;
    }
    struct sigaction handler {};
    handler.sa_handler = noteHangUp;
    sigemptyset(&handler.sa_mask);
    hangUpHandled = sigaction(SIGHUP, &handler, &hangUpBefore) == 0;
}

void releaseHangUp()
{
    if (hangUpHandled) {
        sigaction(SIGHUP, &hangUpBefore, nullptr);
        hangUpHandled = false;
    }
}

bool quitEventRegistered() { return quitEventType != 0 && quitEventType != NoEventType; }

// The viewport is measured in drawable pixels, which the window's size in screen units need not be.
void resizeToDrawable()
{
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(SdlGlWindow::instance()->window, &drawableWidth, &drawableHeight);
    input::onResize(drawableWidth, drawableHeight);
}

void dispatchWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        resizeToDrawable();
        break;
    case SDL_WINDOWEVENT_CLOSE:
        input::onClose();
        break;
    default:
        break;
    }
}

} // namespace

namespace platform {

bool createWindow(const char* title, int width, int height, int bits, bool fullscreen)
{
    SdlGlWindow* holder = SdlGlWindow::instance();
    if (!holder->create(title, width, height, bits, fullscreen)) {
        return false;
    }
    quitEventType = SDL_RegisterEvents(1);
    handleHangUp();
    // SDL sends no size event for the first size, so the first frame's projection comes from here.
    resizeToDrawable();
    return true;
}

void destroyWindow()
{
    releaseHangUp();
    SdlGlWindow::instance()->destroy();
}

void present() { SDL_GL_SwapWindow(SdlGlWindow::instance()->window); }

PollResult pollEvent()
{
    if (quitPending) {
        return PollResult::Quit;
    }
    if (hangUpReceived != 0) {
        hangUpReceived = 0;
        input::onClose();
        return PollResult::Handled;
    }
    SDL_Event event;
    if (SDL_PollEvent(&event) == 0) {
        return PollResult::Empty;
    }
    if (quitEventRegistered() && event.type == quitEventType) {
        quitCodeValue = event.user.code;
        return PollResult::Quit;
    }
    switch (event.type) {
    case SDL_QUIT:  // a signal or the session asking us to end
        input::onClose();
        break;
    case SDL_WINDOWEVENT:
        dispatchWindowEvent(event.window);
        break;
    case SDL_KEYDOWN:
        input::onKey(keyOf(event.key.keysym.sym));
        break;
    default:
        break;
    }
    return PollResult::Handled;
}

void postQuit(int code)
{
    if (quitEventRegistered()) {
        SDL_Event event{};
        event.type = quitEventType;
        event.user.code = code;
        if (SDL_PushEvent(&event) == 1) {
            return;
        }
    }
    quitCodeValue = code;
    quitPending = true;
}

int quitCode() { return quitCodeValue; }

std::uint32_t milliseconds()
{
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count());
}

void reportProblem(const char* line) { std::fprintf(stderr, "%s\n", line); }

// SDL makes every context of this back end, so its own record of the current one is the answer.
const void* currentGlContext() { return SDL_GL_GetCurrentContext(); }

} // namespace platform
