// InterruptibleMessageBox: an SDL message box that the signals which end the game end too.
#pragma once

#include <SDL.h>

class InterruptibleMessageBox {
public:
    enum class Outcome {
        Answered,     // button holds the id of the button pressed
        Failed,       // no box could be shown
        Interrupted,  // SIGTERM, SIGINT or SIGHUP arrived while the box was open; it is gone
    };

    struct Result {
        Outcome outcome = Outcome::Failed;
        int button = 0;
    };

    // Shows the box and waits for its answer. SDL shows a box on X11 from a process of its own
    // and waits for it, ignoring signals, and a signal that ends this process leaves that box on
    // screen. So the box is shown from a child in a process group of its own, which a signal to
    // this process ends as a whole; the signal is then reported rather than acted on. However
    // this process ends otherwise (SIGKILL, SIGQUIT, a crash), the kernel tells the child, which
    // then ends its group: no box outlives the game.
    static Result show(const SDL_MessageBoxData& box);
};
