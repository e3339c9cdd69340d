// The web build's float reading, on strtof, which reads the same decimal forms as std::from_chars
// in the C locale, the only one a page has.
#include "base/FloatChars.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace floatchars {

std::from_chars_result fromChars(const char* first, const char* last, float& value)
{
    // from_chars takes no leading blanks and no plus sign, where strtof would.
    if (first == last || *first == '+' || *first == ' ' || *first == '\t' || *first == '\n') {
        return {first, std::errc::invalid_argument};
    }
    std::string text(first, last);  // strtof needs a terminated string
    // strtof also reads hexadecimal, which from_chars' general format does not: "0x1" is the 0.
    const std::size_t digits = text[0] == '-' ? 1 : 0;
    if (text.size() > digits + 1 && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X')) {
        text.resize(digits + 1);
    }
    char* end = nullptr;
    errno = 0;
    const float parsed = std::strtof(text.c_str(), &end);
    const auto used = end - text.c_str();
    if (used == 0) {
        return {first, std::errc::invalid_argument};
    }
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0.0f)) {
        return {first + used, std::errc::result_out_of_range};  // the value is left as it was
    }
    value = parsed;
    return {first + used, std::errc{}};
}

} // namespace floatchars
