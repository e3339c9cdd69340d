// Escaping and shortening of file text in messages.
#include "base/MessageText.h"

#include <algorithm>
#include <utility>

namespace messagetext {

namespace {

// Of a UTF-8 sequence at index, its length and the character it encodes; a length of 0 when no
// well-formed sequence starts there (a stray byte, an overlong form, a surrogate, a cut end).
std::pair<std::size_t, char32_t> utf8At(std::string_view text, std::size_t index)
{
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned lead = byte(index);
    const std::size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                               : lead >= 0xe0 && lead <= 0xef ? 3
                               : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                              : 0;
    if (length == 0 || index + length > text.size()) {
        return {0, 0};
    }
    char32_t code = lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(index + i) & 0xc0) != 0x80) {
            return {0, 0};
        }
        code = (code << 6) | (byte(index + i) & 0x3f);
    }
    const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < smallest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
        return {0, 0};
    }
    return {length, code};
}

// Characters that show as nothing or as a plain space: C1 controls, the non-ASCII spaces, soft
// hyphen, zero-width characters, the direction marks and overrides, and the byte order mark. A
// name holding one looks like the name without it.
bool isInvisible(char32_t code)
{
    return (code >= 0x80 && code <= 0xa0) || code == 0xad || code == 0x034f || code == 0x061c || code == 0x1680 ||
           code == 0x180e || (code >= 0x2000 && code <= 0x200f) || (code >= 0x2028 && code <= 0x202f) ||
           (code >= 0x205f && code <= 0x206f) || code == 0x3000 || code == 0xfeff;
}

} // namespace

std::string escaped(std::string_view text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    const auto escape = [&](unsigned char byte) {
        out += "\\x";
        out += Hex[byte >> 4];
        out += Hex[byte & 0xf];
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7f) {
            escape(byte);
            ++i;
        } else if (byte < 0x80) {
            out += byte == '\\' ? "\\\\" : std::string(1, text[i]);
            ++i;
        } else if (const auto [length, code] = utf8At(text, i); length != 0 && !isInvisible(code)) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            for (std::size_t end = i + std::max<std::size_t>(length, 1); i < end; ++i) {
                escape(static_cast<unsigned char>(text[i]));
            }
        }
    }
    return out;
}

std::string quoted(std::string_view path) { return "'" + escaped(path) + "'"; }

std::string shown(std::string_view token, char quote)
{
    if (token.size() <= ShownTokenLength) {
        return quote + std::string(token) + quote;
    }
    return quote + std::string(token.substr(0, ShownTokenLength)) + "..." + quote + " (" + std::to_string(token.size()) +
           " characters)";
}

} // namespace messagetext
