// TextTokens: token splitting and the integer rule.
#include "tests/fuzz/TextTokens.h"

#include <limits>

TextTokens::TextTokens(std::span<const std::uint8_t> text)
{
    std::string current;
    for (const std::uint8_t c : text) {
        if (isWhite(c)) {
            if (!current.empty()) {
                tokens.push_back(current);
                current.clear();
            }
        } else {
            current.push_back(static_cast<char>(c));
        }
    }
    if (!current.empty()) {
        tokens.push_back(current);
    }
}

bool TextTokens::isWhite(std::uint8_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool TextTokens::isWord(const std::string& name)
{
    if (name.empty()) {
        return false;
    }
    for (const char c : name) {
        if (isWhite(static_cast<std::uint8_t>(c))) {
            return false;
        }
    }
    return true;
}

std::optional<std::int32_t> TextTokens::integer(const std::string& token)
{
    std::size_t index = 0;
    bool negative = false;
    if (!token.empty() && (token[0] == '+' || token[0] == '-')) {
        negative = token[0] == '-';
        index = 1;
    }
    if (index == token.size()) {
        return std::nullopt;
    }
    // Magnitudes up to 2^31 fit; the limit is checked digit by digit so nothing overflows.
    const std::int64_t limit = negative ? -std::int64_t{std::numeric_limits<std::int32_t>::min()}
                                        : std::int64_t{std::numeric_limits<std::int32_t>::max()};
    std::int64_t magnitude = 0;
    for (; index < token.size(); ++index) {
        const char c = token[index];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}
