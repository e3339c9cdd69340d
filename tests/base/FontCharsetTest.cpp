// Which character set a face is asked for in, and which bytes have a glyph.
#include "base/FontCharset.h"

#include <gtest/gtest.h>

TEST(FontCharsetTest, OnlyTheFaceSymbolInAnyCaseAsksForTheSymbolSet)
{
    struct Case {
        const char* face;
        bool symbol;
    };
    // The near misses rule out prefix, substring and trimmed matches; a null face is a valid
    // argument and answers false.
    const Case cases[] = {
        {"symbol", true},    {"Symbol", true},   {"SYMBOL", true},   {"sYmBoL", true},
        {"Courier", false},  {"", false},        {nullptr, false},   {"symbo", false},
        {"symbols", false},  {" symbol", false}, {"Symbol ", false}, {"Wingdings", false},
    };
    for (const Case& c : cases) {
        // Streaming a null char pointer is undefined, so the message substitutes a text for it.
        EXPECT_EQ(fontcharset::isSymbolFace(c.face), c.symbol) << "face \"" << (c.face ? c.face : "(null)") << "\"";
    }
}

TEST(FontCharsetTest, ExactlyTheCodes32To127HaveGlyphs)
{
    // The counter is an int because an unsigned char wraps from 255 to 0 and would never end the
    // loop.
    for (int code = 0; code < 256; ++code) {
        const bool inBlock = code >= 32 && code <= 127;
        EXPECT_EQ(fontcharset::hasGlyph(static_cast<unsigned char>(code)), inBlock) << "code " << code;
    }
    EXPECT_EQ(fontcharset::FirstCode + fontcharset::GlyphCount, 128u);
}
