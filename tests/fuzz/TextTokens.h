// TextTokens: the white-space separated tokens of a data file, split independently of the
// game's own reader so that the checks do not trust what they check.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class TextTokens {
public:
    std::vector<std::string> tokens;  // in file order

    explicit TextTokens(std::span<const std::uint8_t> text);

    // The C locale's white space: blank, tab, line feed, vertical tab, form feed, carriage return.
    static bool isWhite(std::uint8_t c);

    // Whether the name could be a token: not empty and free of white space.
    static bool isWord(const std::string& name);

    // Whether the token ends with the name.
    static bool endsWith(const std::string& token, const std::string& name);
};
