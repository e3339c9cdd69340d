// The offscreen implementation of the platform seam: an EGL pbuffer instead of a window, an
// event queue and a clock filled by the program that drives it, and frames kept for reading.
// It is the model to copy for a new back end: every function of base/Platform.h in one file,
// its state in one object made on first use, and its events handed to the shell's handlers of
// base/Shell.h, with nothing of a window system in the way.
#include "base/Platform.h"

#include "base/EventQueue.h"
#include "base/Shell.h"

#include "platform/headless/EglContext.h"
#include "platform/headless/HeadlessControl.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The queued events go to the shell's handlers.
constexpr EventHandlers ShellHandlers{input::onKey, input::onResize, input::onClose};

struct HeadlessWindow {
    std::unique_ptr<EglContext> context;
    EventQueue events;
    FrameImage frame;
    std::vector<std::uint8_t> bottomUpRows;  // glReadPixels' rows, reused by every present
    int presented = 0;  // frames
};

// Made on first use so that nothing depends on the order in which globals are built.
HeadlessWindow& window()
{
    static HeadlessWindow state;
    return state;
}

// Reads the colour buffer into image, top row first, through the bottom-up scratch rows. Both
// keep their storage from frame to frame, so presenting a frame of the same size allocates nothing.
void readPixelsInto(FrameImage& image, std::vector<std::uint8_t>& bottomUp, int width, int height)
{
    image.width = width;
    image.height = height;
    image.rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    bottomUp.resize(image.rgb.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    for (int row = 0; row < height; ++row) {
        const std::size_t from = static_cast<std::size_t>(height - 1 - row) * rowBytes;
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(from), rowBytes,
                    image.rgb.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * rowBytes));
    }
}

} // namespace

namespace platform {

bool createWindow(const char* /*title*/, int width, int height, int /*bits*/, bool /*fullscreen*/)
{
    // All contexts share one EGL display, which tearing down an old context terminates.
    window().context.reset();
    auto context = std::make_unique<EglContext>(width, height);
    if (!context->ok()) {
        std::fprintf(stderr, "ERROR: no offscreen GL context: %s\n", context->error());
        return false;
    }
    window().context = std::move(context);
    // No window system sends a first size event here, so the first frame's projection comes from here.
    input::onResize(width, height);
    return true;
}

void destroyWindow()
{
    window().context.reset();
    window().events.clear();
}

void present()
{
    HeadlessWindow& state = window();
    if (!state.context) {
        return;
    }
    glFinish();
    readPixelsInto(state.frame, state.bottomUpRows, state.context->width(), state.context->height());
    ++state.presented;
    state.context->swap();
}

PollResult pollEvent() { return window().events.dispatchNext(ShellHandlers); }

void postQuit(int code) { window().events.pushQuit(code); }

int quitCode() { return window().events.quitCode(); }

void reportProblem(const char* line) { std::fprintf(stderr, "%s\n", line); }

const void* currentGlContext()
{
    const EGLContext context = eglGetCurrentContext();
    return context == EGL_NO_CONTEXT ? nullptr : context;
}

} // namespace platform

namespace headless {

void pushKey(Key key) { window().events.pushKey(key); }

void pushClose() { window().events.pushClose(); }

std::size_t pendingEvents() { return window().events.size(); }

int framesPresented() { return window().presented; }

const FrameImage& lastFrame() { return window().frame; }

FrameImage readFramebuffer()
{
    HeadlessWindow& state = window();
    if (!state.context) {
        return {};
    }
    glFinish();
    FrameImage image;
    readPixelsInto(image, state.bottomUpRows, state.context->width(), state.context->height());
    return image;
}

bool windowOpen() { return window().context != nullptr; }

} // namespace headless
