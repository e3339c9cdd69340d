// Reading a float from text with std::from_chars' contract, under a name of ours: natively it is
// std::from_chars itself (FloatChars.cpp); the web build, whose C++ library has from_chars only
// for integers, supplies its own definition from its back end (platform/web/FloatChars.cpp).
#pragma once

#include <charconv>

namespace floatchars {

// Reads the longest decimal float at first (no leading blanks, no plus sign), as std::from_chars
// with chars_format::general: the value and the end on success; invalid_argument with first when
// nothing is read; result_out_of_range past what was read, leaving value as it was.
std::from_chars_result fromChars(const char* first, const char* last, float& value);

} // namespace floatchars
