// The web build's float reading (on strtof) against the C++ library's std::from_chars, which the
// native builds use: the same value, end and error for every form the game's files may hold.
#include "base/FloatChars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <string>

TEST(WebFloatChars, ReadsWhatFromCharsReads)
{
    const char* const cases[] = {
        "0", "1", "-1", "0.5", "-0.0", "3.25e2", "1E-3", "12.", ".5", "1e", "1e+", "2e+3", "7.5x", "1.2.3",
        "340282346638528859811704183484516925440", "1e39", "-1e39", "1e-50", "1e-40", "0x1A", "-0x1A", "inf",
        "nan", "", "+1", " 1", "-", ".", "e5", "00012.5000",
    };
    for (const char* text : cases) {
        const char* const last = text + std::strlen(text);
        float expected = 42.0f;
        float got = 42.0f;
        const std::from_chars_result library = std::from_chars(text, last, expected);
        const std::from_chars_result ours = floatchars::fromChars(text, last, got);
        EXPECT_EQ(ours.ptr - text, library.ptr - text) << "characters read from \"" << text << "\"";
        EXPECT_EQ(static_cast<int>(ours.ec), static_cast<int>(library.ec)) << "error for \"" << text << "\"";
        if (expected == expected) {
            EXPECT_EQ(got, expected) << "value of \"" << text << "\"";
        } else {
            EXPECT_NE(got, got) << "\"" << text << "\" reads as a NaN";
        }
    }
}
