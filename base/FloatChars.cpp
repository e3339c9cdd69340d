// The float reading of the native builds: the C++ library's own.
#include "base/FloatChars.h"

namespace floatchars {

std::from_chars_result fromChars(const char* first, const char* last, float& value)
{
    return std::from_chars(first, last, value);
}

} // namespace floatchars
