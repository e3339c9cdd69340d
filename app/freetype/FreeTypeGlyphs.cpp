// Bitmap glyphs for the Linux back end from fontconfig and FreeType.
#include "app/Platform.h"

namespace platform {

void buildGlyphs(const char* /*face*/, int /*height*/, unsigned /*listBase*/) {}

} // namespace platform
