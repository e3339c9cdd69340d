// The page's entry point. The browser owns the loop: each animation frame runs loop passes until
// one has drawn, live on the browser's clock or, with the query of a fixed run, on a driven one.
#include "base/Constants.h"
#include "base/Platform.h"
#include "base/Shell.h"
#include "platform/web/PageOptions.h"
#include "platform/web/WebControl.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <ctime>

namespace {

PageOptions options;
std::uint32_t frame = 0;     // the driven run's last frame drawn
std::size_t nextPress = 0;   // the driven run's first press not yet delivered

void finish(const char* state)
{
    emscripten_cancel_main_loop();
    platform::destroyWindow();
    web::announce(state, web::framesPresented(), frameMilliseconds(options.fps, frame));
}

// Passes of the loop until one draws a frame; false once the quit is taken.
bool drawOneFrame()
{
    const int before = web::framesPresented();
    while (web::framesPresented() == before) {
        if (!loopOnce()) {
            return false;
        }
    }
    return true;
}

void liveFrame()
{
    if (!drawOneFrame()) {
        finish("quit");
        return;
    }
    web::announce("running", web::framesPresented(), platform::milliseconds());
}

// One frame of the fixed run: the presses due by its time, each handled at its own time (a
// trigger reads the clock), then the frame itself.
void drivenFrame()
{
    ++frame;
    const std::uint32_t now = frameMilliseconds(options.fps, frame);
    while (nextPress < options.script.size() && options.script[nextPress].milliseconds <= now) {
        const PageOptions::Press& press = options.script[nextPress++];
        web::setDrivenMilliseconds(press.milliseconds);
        web::pushKey(press.key);
        while (web::pendingEvents() > 0) {
            if (!loopOnce()) {
                finish("quit");
                return;
            }
        }
    }
    web::setDrivenMilliseconds(now);
    if (!drawOneFrame()) {
        finish("quit");
        return;
    }
    if (now >= options.stopMilliseconds) {
        finish("done");
        return;
    }
    web::announce("running", web::framesPresented(), now);
}

} // namespace

int main()
{
    std::string error;
    if (!parsePageOptions(web::queryString(), options, error)) {
        std::fprintf(stderr, "ERROR: %s\n", error.c_str());
        web::announce("bad-query", 0, 0);
        return 1;
    }
    if (options.driven) {
        web::driveClock();
    }
    web::gatherPrimitives(options.gather);
    if (!platform::createWindow(constants::WindowTitle, constants::WindowWidth, constants::WindowHeight,
                                constants::WindowBits, false)) {
        return 1;
    }
    const auto seed = options.seeded ? options.seed : static_cast<std::uint32_t>(std::time(nullptr));
    prepareGame(false, seed);
    emscripten_set_main_loop(options.driven ? drivenFrame : liveFrame, 0, 0);
    return 0;
}
