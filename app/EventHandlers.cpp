// What the core does with the window events the back ends push into it.
#include "base/Shell.h"

#include "base/Constants.h"
#include "base/Platform.h"
#include "app/Scene.h"
#include "diagnostics/SessionRecorder.h"
#include "particles/Effects.h"

namespace input {

// Turns window events into game actions, telling the active session recorder, if there is one,
// about each event before acting on it. A resize rebuilds the projection, a close request becomes
// a posted quit, and F1 to F5 set off particle effects.
void onResize(int width, int height)
{
    if (SessionRecorder* recorder = SessionRecorder::active()) {
        recorder->resized(width, height);
    }
    resizeScene(width, height);
}

void onClose()
{
    if (SessionRecorder* recorder = SessionRecorder::active()) {
        recorder->closeRequested();
    }
    // Nothing is torn down here; the loop ends once a poll returns Quit.
    platform::postQuit(0);
}

void onKey(Key key)
{
    if (SessionRecorder* recorder = SessionRecorder::active()) {
        recorder->keyDown(key);
    }
    switch (key) {
    case Key::F1:
        flameEffect.trigger();
        break;
    case Key::F2:
        sparkTrailEffect.trigger();
        break;
    case Key::F3:
        explosionEffect.burst(constants::ExplosionBurst);
        break;
    case Key::F4:
        fireballEffect.trigger();
        break;
    case Key::F5:
        auraEffect.trigger();
        break;
    // Such a key starts nothing, but the recorder above has already been told of it.
    case Key::Other:
        break;
    }
}

} // namespace input
