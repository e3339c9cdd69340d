// Escaping and shortening of file text in messages.
#include "tools/common/MessageText.h"

namespace messagetext {

// Makes control bytes visible in messages: a line feed becomes \x0a, while bytes from 0x80 up pass
// unchanged.
std::string escaped(std::string_view text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass as control
        // characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            out += Hex[byte >> 4];
            out += Hex[byte & 0xf];
        } else if (c == '\\') {
            // Doubled, so a literal \x0a stays distinguishable from an escaped line feed.
            out += "\\\\";
        } else {
            out += c;
        }
    }
    return out;
}

std::string shown(std::string_view token, char quote)
{
    // The length counts bytes, without the quotes.
    if (token.size() <= ShownTokenLength) {
        return quote + std::string(token) + quote;
    }
    return quote + std::string(token.substr(0, ShownTokenLength)) + "..." + quote + " (" + std::to_string(token.size()) +
           " characters)";
}

} // namespace messagetext
