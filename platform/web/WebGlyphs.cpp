// Bitmap glyphs for the browser: the page's own fonts draw each character onto a 2D canvas, and
// its covered pixels become one glBitmap per display list, as the native glyph builders make.
#include "base/Platform.h"

#include "base/FontCharset.h"

#include <GL/gl.h>
#include <emscripten/emscripten.h>

#include <array>
#include <vector>

namespace {

constexpr int MaxGlyphSide = 128;  // pixels; a glyph's box is clipped to this
constexpr int DefaultCellHeight = 16;  // pixels, for a height of 0, as the native builders take it

// What the page reports of one glyph: its box and its pixels, one byte per pixel, top row first.
struct GlyphMetrics {
    int width = 0, height = 0;  // pixels
    int left = 0;               // pixels from the pen to the box's left edge
    int top = 0;                // pixels from the baseline up to the box's top edge
    int advance = 0;            // pixels the pen moves
};

// Renders one character of a bold face whose cell (ascent plus descent) is cellHeight pixels
// (the em height when negative). Writes width, height, left, top, advance into metrics and the
// coverage (0 or 1 per pixel) into pixels; returns 0 when the page has no 2D canvas.
EM_JS(int, renderGlyph, (const char* face, int cellHeight, int code, int* metrics, unsigned char* pixels, int side), {
    const family = UTF8ToString(face);
    if (!Module.glyphCanvas) {
        Module.glyphCanvas = document.createElement('canvas');
    }
    const canvas = Module.glyphCanvas;
    canvas.width = side * 2;
    canvas.height = side * 2;
    const context = canvas.getContext('2d', { willReadFrequently: true });
    if (!context) {
        return 0;
    }
    const fontOf = (pixels) => 'bold ' + pixels + 'px "' + family + '", monospace';
    let em = Math.abs(cellHeight);
    if (cellHeight > 0) {
        context.font = fontOf(100);
        const probe = context.measureText('M');
        const cell = probe.fontBoundingBoxAscent + probe.fontBoundingBoxDescent;
        if (cell > 0) {
            em = cellHeight * 100 / cell;
        }
    }
    context.font = fontOf(em);
    const text = String.fromCharCode(code);
    const measure = context.measureText(text);
    const left = Math.floor(-measure.actualBoundingBoxLeft);
    const right = Math.ceil(measure.actualBoundingBoxRight);
    const top = Math.ceil(measure.actualBoundingBoxAscent);
    const bottom = Math.ceil(measure.actualBoundingBoxDescent);
    const width = Math.max(0, Math.min(side, right - left));
    const height = Math.max(0, Math.min(side, top + bottom));
    HEAP32[(metrics >> 2) + 0] = width;
    HEAP32[(metrics >> 2) + 1] = height;
    HEAP32[(metrics >> 2) + 2] = left;
    HEAP32[(metrics >> 2) + 3] = top;
    HEAP32[(metrics >> 2) + 4] = Math.round(measure.width);
    if (width == 0 || height == 0) {
        return 1;
    }
    context.clearRect(0, 0, canvas.width, canvas.height);
    context.fillStyle = '#fff';
    context.textBaseline = 'alphabetic';
    context.fillText(text, -left, top);
    const image = context.getImageData(0, 0, width, height).data;
    for (let i = 0; i < width * height; ++i) {
        HEAPU8[pixels + i] = image[i * 4 + 3] >= 128 ? 1 : 0;
    }
    return 1;
});

// The glyph's coverage as glBitmap rows: bottom row first, most significant bit first, packed.
std::vector<GLubyte> bitmapRows(const std::vector<unsigned char>& coverage, int width, int height)
{
    const int rowBytes = (width + 7) / 8;
    std::vector<GLubyte> rows(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height) + 1, 0);
    for (int row = 0; row < height; ++row) {
        GLubyte* target = rows.data() + static_cast<std::size_t>(height - 1 - row) * static_cast<std::size_t>(rowBytes);
        for (int column = 0; column < width; ++column) {
            if (coverage[static_cast<std::size_t>(row * width + column)] != 0) {
                target[column / 8] = static_cast<GLubyte>(target[column / 8] | (0x80 >> (column % 8)));
            }
        }
    }
    return rows;
}

} // namespace

namespace platform {

void buildGlyphs(const char* face, int height, unsigned listBase)
{
    if (listBase == 0) {
        return;
    }
    const int cellHeight = height == 0 ? DefaultCellHeight : height;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(MaxGlyphSide) * MaxGlyphSide);
    std::array<int, 5> metrics{};
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (unsigned at = 0; at < fontcharset::GlyphCount; ++at) {
        const auto code = static_cast<int>(fontcharset::FirstCode + at);
        if (renderGlyph(face != nullptr ? face : "monospace", cellHeight, code, metrics.data(), coverage.data(),
                        MaxGlyphSide) == 0) {
            break;
        }
        const int width = metrics[0];
        const int rowsHigh = metrics[1];
        const std::vector<GLubyte> rows = bitmapRows(coverage, width, rowsHigh);
        glNewList(listBase + at, GL_COMPILE);
        // The box's lower left lies left pixels right of the pen and (height - top) below the baseline.
        glBitmap(width, rowsHigh, static_cast<GLfloat>(-metrics[2]), static_cast<GLfloat>(rowsHigh - metrics[3]),
                 static_cast<GLfloat>(metrics[4]), 0.0f, rows.data());
        glEndList();
    }
    glPopClientAttrib();
}

} // namespace platform
