// BitmapFont: glyph building through the platform seam, and printing.
#include "ui/BitmapFont.h"

#include "base/Platform.h"
#include "base/FontCharset.h"

#include <GL/gl.h>

#include <cstdarg>
#include <cstdio>

namespace {

// Drops in place every byte that has no glyph in the block, so that no byte can reach a list of
// another font or a list that does not exist; returns the length that is left.
int keepGlyphBytes(char* text)
{
    int kept = 0;
    for (const char* from = text; *from != '\0'; ++from) {
        if (fontcharset::hasGlyph(static_cast<unsigned char>(*from))) {
            text[kept++] = *from;
        }
    }
    text[kept] = '\0';
    return kept;
}

} // namespace

BitmapFont::BitmapFont(const char* face, int height) { buildGlyphs(face, height); }

void BitmapFont::buildGlyphs(const char* face, int height)
{
    listBase = glGenLists(static_cast<GLsizei>(fontcharset::GlyphCount));
    if (listBase != 0) {
        platform::buildGlyphs(face, height, listBase);
    }
}

void BitmapFont::print(const char* format, ...)
{
    if (format == nullptr) {
        return;
    }
    char text[TextCapacity];
    std::va_list arguments;
    va_start(arguments, format);
    // vsnprintf stops at TextCapacity - 1 bytes and always terminates.
    const int formatted = std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    if (formatted < 0) {
        text[0] = '\0';
    }
    const int length = keepGlyphBytes(text);

    glPushMatrix();
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -1.0f);
    glPushAttrib(GL_LIST_BIT);
    // The raster colour is latched from the current colour when the raster position is set.
    glColor3f(color[0], color[1], color[2]);
    glRasterPos3f(position[0], position[1], position[2]);
    if (listBase != 0 && length > 0) {
        glListBase(listBase - fontcharset::FirstCode);
        glCallLists(length, GL_UNSIGNED_BYTE, text);
    }
    glPopAttrib();
    glPopMatrix();
}
