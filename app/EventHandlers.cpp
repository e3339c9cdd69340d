// What the core does with the window events the back ends push into it.
#include "app/Platform.h"
#include "app/Scene.h"

namespace input {

void onResize(int width, int height) { resizeScene(width, height); }

void onClose() { platform::postQuit(0); }

void onKey(Key key)
{
    switch (key) {
    case Key::F1:
    case Key::F2:
    case Key::F3:
    case Key::F4:
    case Key::F5:
    case Key::Other:
        break;
    }
}

} // namespace input
