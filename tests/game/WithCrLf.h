// withCrLf: a data file's text as a Windows editor saves it, for the tests that check a file
// reads the same with either line break.
#pragma once

#include <string>

// The text with every "\n" turned into "\r\n".
inline std::string withCrLf(const std::string& text)
{
    std::string converted;
    for (char c : text) {
        if (c == '\n') {
            converted += '\r';
        }
        converted += c;
    }
    return converted;
}
