// std::from_chars for float on strtof, which reads the same decimal forms in the C locale, the
// only one a page has.
#include "platform/web/CharconvFloat.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace std {

from_chars_result from_chars(const char* first, const char* last, float& value, chars_format /*format*/)
{
    // from_chars takes no leading blanks and no plus sign, where strtof would.
    if (first == last || *first == '+' || *first == ' ' || *first == '\t' || *first == '\n') {
        return {first, errc::invalid_argument};
    }
    const std::string text(first, last);  // strtof needs a terminated string
    char* end = nullptr;
    errno = 0;
    const float parsed = std::strtof(text.c_str(), &end);
    const auto used = end - text.c_str();
    if (used == 0) {
        return {first, errc::invalid_argument};
    }
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0.0f)) {
        return {first + used, errc::result_out_of_range};  // the value is left as it was
    }
    value = parsed;
    return {first + used, errc{}};
}

} // namespace std
