// Helpers for the text tests: the battle screen's projection, glyphs drawn straight from a
// font's lists (the reference that printed text is compared with), and readings of the picture.
#pragma once

#include "ui/BitmapFont.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace screentext {

// The 800 x 600 orthographic projection with the model-view set to the print's (0, 0, -1).
inline void enterScreen()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, 800.0, 0.0, 600.0, -2.0, 2.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -1.0f);
}

// Calls the font's glyph lists for exactly these bytes at (x, y) in the colour, without print:
// what a correct print of the literal text must look like.
inline void drawLiteral(const BitmapFont& font, float x, float y, const std::string& bytes,
                        std::array<float, 3> color = {1.0f, 1.0f, 1.0f})
{
    enterScreen();
    glColor3f(color[0], color[1], color[2]);
    glRasterPos3f(x, y, 0.0f);
    glListBase(font.listBase - 32);
    glCallLists(static_cast<GLsizei>(bytes.size()), GL_UNSIGNED_BYTE, bytes.data());
    glListBase(0);
}

// The current raster position's window x: where the next glyph would go.
inline float rasterX()
{
    std::array<float, 4> raster{};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, raster.data());
    return raster[0];
}

// How far the raster moves when the font draws this text once, from x 0.
inline float advanceOf(const BitmapFont& font, const std::string& bytes)
{
    drawLiteral(font, 0.0f, 300.0f, bytes);
    return rasterX();
}

// The lit pixels' bounds in an RGBA picture of width x height (bottom row first); empty when
// nothing in the rectangle [x0, x1) x [y0, y1) is lit.
struct Bounds {
    int left = 0, bottom = 0, right = -1, top = -1;  // inclusive pixel coordinates
    bool empty() const { return right < left; }
};

inline Bounds litBounds(const std::vector<std::uint8_t>& rgba, int width, int x0, int y0, int x1, int y1)
{
    Bounds bounds{x1, y1, x0 - 1, y0 - 1};
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                    static_cast<std::size_t>(x)) * 4;
            if (rgba[at] != 0 || rgba[at + 1] != 0 || rgba[at + 2] != 0) {
                bounds.left = x < bounds.left ? x : bounds.left;
                bounds.right = x > bounds.right ? x : bounds.right;
                bounds.bottom = y < bounds.bottom ? y : bounds.bottom;
                bounds.top = y > bounds.top ? y : bounds.top;
            }
        }
    }
    if (bounds.right < bounds.left) {
        return Bounds{};
    }
    return bounds;
}

// The distinct colours of the lit pixels in the rectangle, as 0xRRGGBB.
inline std::vector<std::uint32_t> litColors(const std::vector<std::uint8_t>& rgba, int width, int x0, int y0,
                                            int x1, int y1)
{
    std::vector<std::uint32_t> colors;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                    static_cast<std::size_t>(x)) * 4;
            const std::uint32_t rgb = (std::uint32_t{rgba[at]} << 16) | (std::uint32_t{rgba[at + 1]} << 8) |
                                      std::uint32_t{rgba[at + 2]};
            if (rgb != 0 && std::find(colors.begin(), colors.end(), rgb) == colors.end()) {
                colors.push_back(rgb);
            }
        }
    }
    return colors;
}

// How many pixels two pictures of the same size differ in.
inline int differingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    int differing = 0;
    for (std::size_t at = 0; at + 3 < a.size() && at + 3 < b.size(); at += 4) {
        if (a[at] != b[at] || a[at + 1] != b[at + 1] || a[at + 2] != b[at + 2]) {
            ++differing;
        }
    }
    return differing + (a.size() == b.size() ? 0 : 1);
}

} // namespace screentext
