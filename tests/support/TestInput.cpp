// The window handlers of a test program without the shell: the back end's size event keeps the
// viewport on the client area, a close request ends the loop, keys do nothing.
#include "base/Platform.h"
#include "base/Shell.h"

#include <GL/gl.h>

namespace input {

void onResize(int width, int height) { glViewport(0, 0, width, height); }

void onClose() { platform::postQuit(0); }

void onKey(Key /*key*/) {}

} // namespace input
