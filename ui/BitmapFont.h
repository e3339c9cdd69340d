// BitmapFont: short lines of text drawn at a raster position with glyphs that are rasterised
// once, when the font is made, into a block of display lists.
#pragma once

#include "ui/PrintfFormat.h"

#include <array>

class BitmapFont {
public:
    static constexpr int TextCapacity = 256;  // bytes of formatted text, terminating zero included

    unsigned listBase = 0;                             // first list of the glyph block; 0 if none could be had
    std::array<float, 3> color{1.0f, 1.0f, 1.0f};     // red, green, blue, each 0..1
    std::array<float, 3> position{0.0f, 0.0f, 0.0f};  // x, y, z where the next print starts

    // Needs a current GL context: the glyphs are built from it at once.
    BitmapFont(const char* face, int height);

    // Reserves the block of glyph lists and has the back end rasterise the face into it.
    void buildGlyphs(const char* face, int height);

    // Formats printf-style and draws the text at `position` in `color`. A null format draws
    // nothing; text from data files belongs in an argument ("%s"), never in the format.
    void print(const char* format, ...) VANTREL_PRINTF_FORMAT(2, 3);
};
