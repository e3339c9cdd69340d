// The floating-point std::from_chars that this emscripten's C++ library lacks (it has only the
// integer ones), declared for the core's sources of the web build; CharconvFloat.cpp defines it.
#pragma once

#include <charconv>

namespace std {

from_chars_result from_chars(const char* first, const char* last, float& value,
                             chars_format format = chars_format::general);

} // namespace std
