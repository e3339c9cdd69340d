// The seam's context question in a test program that never makes a GL context: none is ever
// current, so the emitters under test never touch GL.
#include "base/Platform.h"

namespace platform {

const void* currentGlContext() { return nullptr; }

} // namespace platform
