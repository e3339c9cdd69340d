// The events a back end without a native queue holds between polls (the offscreen back end and
// the browser page), handed one per poll, in the order they came, to the handlers the poller
// names (the back ends name the shell's, base/Shell.h).
#pragma once

#include "base/Platform.h"

#include <cstddef>
#include <deque>

// Where dispatchNext hands each kind of event; none may be null.
struct EventHandlers {
    void (*key)(Key key);
    void (*resize)(int width, int height);  // pixels
    void (*close)();
};

class EventQueue {
public:
    void pushKey(Key key);
    void pushResize(int width, int height);
    void pushClose();
    void pushQuit(int code);

    // Hands the oldest event to its handler (a quit is kept as quitCode()); Empty when none waits.
    PollResult dispatchNext(const EventHandlers& handlers);

    void clear() { events_.clear(); }
    std::size_t size() const { return events_.size(); }
    // The code of the last quit dispatched, 0 before any.
    int quitCode() const { return quitCode_; }

private:
    enum class Kind { KeyDown, Resize, Close, Quit };
    struct Event {
        Kind kind = Kind::KeyDown;
        Key key = Key::Other;
        int width = 0;   // pixels, for a resize
        int height = 0;  // pixels, for a resize
        int code = 0;    // the exit code, for a quit
    };

    std::deque<Event> events_;
    int quitCode_ = 0;
};
