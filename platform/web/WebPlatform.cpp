// The browser implementation of the platform seam: a WebGL context on the page's 800 x 600
// canvas, keys and size changes queued from the browser's events, and the browser's monotonic
// clock; the page's buttons press keys through an exported entry point. The browser shows a
// frame when the main-loop callback that drew it returns, so present only draws what the GL shim
// still holds.
#include "base/Platform.h"

#include "base/EventQueue.h"
#include "base/Shell.h"

#include "platform/web/BrowserKeys.h"
#include "platform/web/GlShim.h"
#include "platform/web/ImmediateBatch.h"
#include "platform/web/WebControl.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* CanvasSelector = "#canvas";

// The queued events go to the shell's handlers.
constexpr EventHandlers ShellHandlers{input::onKey, input::onResize, input::onClose};

struct Page {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    EventQueue events;
    int width = 0;   // drawing-buffer pixels
    int height = 0;  // drawing-buffer pixels
    int presented = 0;
    int keysTaken = 0;  // key-downs of the game's keys taken from the browser
    bool driven = false;
    bool read = false;                    // the clock has been read
    std::uint32_t firstReading = 0;       // milliseconds of the browser clock at the first reading
    std::uint32_t drivenFrom = 0;         // the reading a driven clock counts from
    std::uint32_t drivenMilliseconds = 0;
};

Page& page()
{
    static Page state;
    return state;
}

// A game key from the page, by the keyboard or a button: queued as the keyboard's are.
void takeKey(Key key)
{
    page().events.pushKey(key);
    ++page().keysTaken;
}

// Takes the game's keys of platform/web/BrowserKeys plain (every auto-repeat too) from the
// browser, which would otherwise open its help, search or reload the page on a function key; any
// other key, and those keys with Ctrl, Shift, Alt or Meta held (the browser's hard reload among
// them), is left to the browser.
EM_BOOL onKeyDown(int /*type*/, const EmscriptenKeyboardEvent* event, void* /*data*/)
{
    const Key key = keyForBrowserName(event->key);
    if (event->ctrlKey || event->shiftKey || event->altKey || event->metaKey || key == Key::Other) {
        return EM_FALSE;
    }
    takeKey(key);
    return EM_TRUE;
}

// The drawing buffer follows the canvas's size on the page (the style shrinks it to fit a narrow
// window); a change reaches the game as a resize.
EM_BOOL onWindowResize(int /*type*/, const EmscriptenUiEvent* /*event*/, void* /*data*/)
{
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    if (emscripten_get_element_css_size(CanvasSelector, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) {
        return EM_FALSE;
    }
    const int width = static_cast<int>(std::lround(cssWidth));
    const int height = static_cast<int>(std::lround(cssHeight));
    Page& state = page();
    if (width <= 0 || height <= 0 || (width == state.width && height == state.height)) {
        return EM_FALSE;
    }
    state.width = width;
    state.height = height;
    emscripten_set_canvas_element_size(CanvasSelector, width, height);
    state.events.pushResize(width, height);
    return EM_FALSE;
}

// The query string as a string the caller frees.
EM_JS(char*, pageQuery, (), {
    const query = location.search.startsWith('?') ? location.search.substring(1) : location.search;
    return stringToNewUTF8(query);
});

// Names the key entry point's codes to the page's buttons: Module.keyCodes maps each browser key
// name of platform/web/BrowserKeys to the code vantrel_press_key takes for it.
void publishKeyCodes()
{
    EM_ASM({ Module.keyCodes = {}; });
    for (const BrowserKey& entry : browserKeys()) {
        EM_ASM({ Module.keyCodes[UTF8ToString($0)] = $1; }, entry.name, static_cast<int>(entry.key));
    }
}

} // namespace

// The page's buttons press a game key through here, the way the keyboard does; a code that is
// none of the page's keys does nothing.
extern "C" EMSCRIPTEN_KEEPALIVE void vantrel_press_key(int code)
{
    for (const BrowserKey& entry : browserKeys()) {
        if (static_cast<int>(entry.key) == code) {
            takeKey(entry.key);
            return;
        }
    }
}

namespace platform {

bool createWindow(const char* title, int width, int height, int /*bits*/, bool /*fullscreen*/)
{
    Page& state = page();
    emscripten_set_window_title(title);
    emscripten_set_canvas_element_size(CanvasSelector, width, height);
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;  // the page must not show through where the stage is black
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.majorVersion = 1;
    // The frame drawn stays in the buffer until the next is, so that a screenshot or a reading of
    // the canvas between frames (and after a driven run's last) shows it; without this a browser
    // may hand out a cleared buffer or an older frame. On a CPU renderer the copy is small beside
    // the drawing.
    attributes.preserveDrawingBuffer = EM_TRUE;
    state.context = emscripten_webgl_create_context(CanvasSelector, &attributes);
    if (state.context <= 0) {
        std::fprintf(stderr, "ERROR: the browser gives no WebGL context (%d)\n", static_cast<int>(state.context));
        EM_ASM({ document.body.dataset.state = 'no-webgl'; });
        return false;
    }
    emscripten_webgl_make_context_current(state.context);
    // A context made through html5.h is not the one the fixed-function emulation set itself up
    // for at start-up; it is pointed at it here.
    // The emulation makes the vertex buffers it streams through on first use, and asks the
    // context which buffer was bound before, which makes the frame wait for the GPU process; the
    // binding it keeps itself is put back instead (nothing else binds array buffers here).
    EM_ASM({
        Module.useWebGL = true;
        GLImmediate.init();
        const make = (target, bytes) => {
            const buffer = GLctx.createBuffer();
            GLctx.bindBuffer(target, buffer);
            GLctx.bufferData(target, bytes, GLctx.DYNAMIC_DRAW);
            return buffer;
        };
        GL.getTempVertexBuffer = (size) => {
            const index = GL.log2ceilLookup(size);
            const context = GL.currentContext;
            const ring = context.tempVertexBuffers1[index];
            const next = context.tempVertexBufferCounters1[index];
            context.tempVertexBufferCounters1[index] = (next + 1) & (GL.numTempVertexBuffersPerSize - 1);
            if (!ring[next]) {
                ring[next] = make(GLctx.ARRAY_BUFFER, 1 << index);
                GLctx.bindBuffer(GLctx.ARRAY_BUFFER, GL.buffers[GLctx.currentArrayBufferBinding] || null);
                GLImmediate.lastArrayBuffer = GLctx.currentArrayBufferBinding || null;
            }
            return ring[next];
        };
        GL.getTempIndexBuffer = (size) => {
            const index = GL.log2ceilLookup(size);
            const context = GL.currentContext;
            if (!context.tempIndexBuffers[index]) {
                context.tempIndexBuffers[index] = make(GLctx.ELEMENT_ARRAY_BUFFER, 1 << index);
                GLctx.bindBuffer(GLctx.ELEMENT_ARRAY_BUFFER, GL.buffers[GLctx.currentElementArrayBufferBinding] || null);
            }
            return context.tempIndexBuffers[index];
        };
    });
    glshim::contextCreated(width, height);
    state.width = width;
    state.height = height;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKeyDown);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onWindowResize);
    publishKeyCodes();
    // No event brings the first size, so the first frame's projection comes from here.
    input::onResize(width, height);
    onWindowResize(0, nullptr, nullptr);
    return true;
}

void destroyWindow()
{
    Page& state = page();
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    EM_ASM({ delete Module.keyCodes; });
    if (state.context > 0) {
        emscripten_webgl_destroy_context(state.context);
        state.context = 0;
    }
    state.events.clear();
}

void present()
{
    glshim::flush();
    ++page().presented;
}

PollResult pollEvent() { return page().events.dispatchNext(ShellHandlers); }

void postQuit(int code) { page().events.pushQuit(code); }

int quitCode() { return page().events.quitCode(); }

// The page's WebGL context while it is current: the emitters tell contexts apart by it.
const void* currentGlContext()
{
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE current = emscripten_webgl_get_current_context();
    return current > 0 ? reinterpret_cast<const void*>(static_cast<std::intptr_t>(current)) : nullptr;
}

// The browser's console is the page's standard error.
void reportProblem(const char* line) { std::fprintf(stderr, "%s\n", line); }

std::uint32_t milliseconds()
{
    Page& state = page();
    if (state.driven) {
        return state.drivenFrom + state.drivenMilliseconds;
    }
    const auto now = static_cast<std::uint32_t>(static_cast<std::uint64_t>(emscripten_get_now()));
    if (!state.read) {
        state.read = true;
        state.firstReading = now;
    }
    return now;
}

} // namespace platform

namespace web {

void driveClock()
{
    Page& state = page();
    // From the first reading, which the game clock counts from, so that the game's time is the
    // driven time exactly.
    state.drivenFrom = state.read ? state.firstReading : platform::milliseconds();
    state.drivenMilliseconds = 0;
    state.driven = true;
}

void setDrivenMilliseconds(std::uint32_t value) { page().drivenMilliseconds = value; }

void gatherPrimitives(bool on) { immediateBatch().setGathering(on); }

void pushKey(Key key) { page().events.pushKey(key); }

std::size_t pendingEvents() { return page().events.size(); }

int framesPresented() { return page().presented; }

std::string queryString()
{
    char* text = pageQuery();
    std::string query = text != nullptr ? text : "";
    std::free(text);
    return query;
}

void announce(const char* state, int frames, std::uint32_t milliseconds)
{
    EM_ASM(
        {
            document.body.dataset.state = UTF8ToString($0);
            document.body.dataset.frames = $1;
            document.body.dataset.milliseconds = $2;
            document.body.dataset.draws = $3;
            document.body.dataset.glyphs = $4;
            document.body.dataset.keys = $5;
        },
        state, frames, milliseconds, static_cast<double>(glshim::batchedDraws()),
        static_cast<double>(glshim::glyphsDrawn()), page().keysTaken);
}

} // namespace web
