// Queued events handed to the poller's handlers.
#include "base/EventQueue.h"

// Holds events in arrival order: the push methods append at the back, and dispatchNext removes the
// front one and calls the matching handler. A quit reaches no handler; its code is stored and Quit
// is returned instead.
void EventQueue::pushKey(Key key)
{
    Event event;
    event.kind = Kind::KeyDown;
    event.key = key;
    events_.push_back(event);
}

void EventQueue::pushResize(int width, int height)
{
    Event event;
    event.kind = Kind::Resize;
    event.width = width;
    event.height = height;
    events_.push_back(event);
}

void EventQueue::pushClose()
{
    Event event;
    event.kind = Kind::Close;
    events_.push_back(event);
}

void EventQueue::pushQuit(int code)
{
    Event event;
    event.kind = Kind::Quit;
    event.code = code;
    events_.push_back(event);
}

PollResult EventQueue::dispatchNext(const EventHandlers& handlers)
{
    if (events_.empty()) {
        return PollResult::Empty;
    }
    // Copied and removed before the handler runs, so a handler may itself push events or clear the
    // queue.
    const Event event = events_.front();
    events_.pop_front();
    switch (event.kind) {
    case Kind::KeyDown:
        handlers.key(event.key);
        break;
    case Kind::Resize:
        handlers.resize(event.width, event.height);
        break;
    case Kind::Close:
        handlers.close();
        break;
    case Kind::Quit:
        // Events queued behind the quit stay there until they are dispatched or cleared.
        quitCode_ = event.code;
        return PollResult::Quit;
    }
    return PollResult::Handled;
}
