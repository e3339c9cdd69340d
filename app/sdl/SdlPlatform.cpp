// The Linux implementation of the platform seam on SDL2.
#include "app/Platform.h"

#include "app/sdl/SdlGlWindow.h"

#include <chrono>

namespace {

// Fits SDL2 to the platform seam: window calls go to the single SdlGlWindow, and pollEvent takes
// one SDL event per call and routes it to the input handlers. Quitting travels through the same
// queue: postQuit pushes an event of the type createWindow registered, and pollEvent recognises
// it, keeps its code for quitCode and returns Quit.
Uint32 quitEventType = 0;  // registered once; carries the code given to postQuit
int quitCodeValue = 0;

Key keyOf(SDL_Keycode code)
{
    switch (code) {
    case SDLK_F1: return Key::F1;
    case SDLK_F2: return Key::F2;
    case SDLK_F3: return Key::F3;
    case SDLK_F4: return Key::F4;
    case SDLK_F5: return Key::F5;
    default: return Key::Other;
    }
}

void dispatchWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        input::onResize(event.data1, event.data2);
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
    // SDL sends no size event for the first size, so the first frame's projection comes from here.
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(holder->window, &drawableWidth, &drawableHeight);
    input::onResize(drawableWidth, drawableHeight);
    return true;
}

void destroyWindow() { SdlGlWindow::instance()->destroy(); }

void present() { SDL_GL_SwapWindow(SdlGlWindow::instance()->window); }

PollResult pollEvent()
{
    SDL_Event event;
    if (SDL_PollEvent(&event) == 0) {
        // loopOnce draws only on Empty, so waiting events are worked off before the next frame.
        return PollResult::Empty;
    }
    // Tested ahead of the switch because the type is known only at run time and cannot be a case
    // label; 0 means none is registered yet.
    if (quitEventType != 0 && event.type == quitEventType) {
        quitCodeValue = event.user.code;
        return PollResult::Quit;
    }
    switch (event.type) {
    case SDL_QUIT:  // a signal or the session asking us to end
        // Takes the same path as the window's close button, so the loop still ends only through
        // the posted quit.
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
    // Ignored events count as handled too, which makes the loop poll again instead of drawing.
    return PollResult::Handled;
}

void postQuit(int code)
{
    SDL_Event event{};
    event.type = quitEventType;
    event.user.code = code;
    // SDL copies the event into its queue, so the local may go out of scope.
    SDL_PushEvent(&event);
}

int quitCode() { return quitCodeValue; }

std::uint32_t milliseconds()
{
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    // Keeps the low 32 bits, which wrap after about 49.7 days; unsigned differences survive that,
    // as 4294967290 to 4 still gives 10.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count());
}

} // namespace platform
