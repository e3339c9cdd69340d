// Closing the game at the end of a capture or a replay.
#include "tools/capture/GameClosing.h"

#include "base/Platform.h"
#include "base/Shell.h"
#include "platform/headless/HeadlessControl.h"

#include <cstdio>

namespace {
constexpr int MaxClosingPasses = 16;  // loop passes allowed between the close request and the quit
} // namespace

bool closeGameWindow(bool quitTaken)
{
    for (int pass = 0; pass < MaxClosingPasses && !quitTaken; ++pass) {
        // Only an empty queue would make the loop draw; a close keeps it from that.
        if (headless::pendingEvents() == 0) {
            headless::pushClose();
        }
        quitTaken = !loopOnce();
    }
    platform::destroyWindow();
    if (!quitTaken) {
        std::fprintf(stderr, "capture: the game did not quit after the close request\n");
    }
    return quitTaken;
}
