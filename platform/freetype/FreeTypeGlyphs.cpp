// Bitmap glyphs for the Linux back ends: fontconfig finds the bold face, FreeType rasterises it
// one bit per pixel into the display lists, as the Windows font glyphs would be.
#include "base/Platform.h"

#include "base/FontCharset.h"

#include <GL/gl.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

namespace {

// A Windows font asked for with height 0 gets a default size; this stands in for it.
constexpr int DefaultCellHeight = 16;  // pixels

// The file and face index fontconfig picks for the face in bold; an empty file when none.
struct FontFile {
    std::string path;
    int index = 0;
};

FontFile matchBoldFace(const char* face)
{
    FontFile found;
    if (FcInit() == FcFalse) {
        return found;
    }
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) {
        return found;
    }
    if (face != nullptr) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face));
    }
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match != nullptr) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
            found.path = reinterpret_cast<const char*>(file);
        }
        FcPatternGetInteger(match, FC_INDEX, 0, &found.index);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

// Sizes the face the way a Windows font height means it: a positive height is the whole cell
// (ascent plus descent), a negative one the em height, zero a default cell.
bool sizeLikeWindows(FT_Face face, int height)
{
    FT_Size_RequestRec request{};
    request.type = height < 0 ? FT_SIZE_REQUEST_TYPE_NOMINAL : FT_SIZE_REQUEST_TYPE_REAL_DIM;
    const long pixels = height == 0 ? DefaultCellHeight : (height < 0 ? -static_cast<long>(height) : height);
    request.height = pixels * 64;  // 26.6 fixed point; zero resolutions mean pixels
    return FT_Request_Size(face, &request) == 0;
}

// The glyph's rows turned bottom row first, as glBitmap reads them; both are MSB first.
std::vector<GLubyte> bottomUpRows(const FT_Bitmap& bitmap)
{
    const unsigned rowBytes = (bitmap.width + 7) / 8;
    std::vector<GLubyte> rows(static_cast<std::size_t>(rowBytes) * bitmap.rows + 1);  // never empty
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const unsigned char* source = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
        GLubyte* target = rows.data() + static_cast<std::size_t>(bitmap.rows - 1 - row) * rowBytes;
        for (unsigned byte = 0; byte < rowBytes; ++byte) {
            target[byte] = source[byte];
        }
    }
    return rows;
}

// Compiles one glyph into its list: the bitmap on the baseline, then the raster moves right by
// the glyph's advance. A code the face cannot render leaves its list empty.
void compileGlyph(FT_Face face, unsigned code, GLuint list)
{
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) {
        return;
    }
    const FT_GlyphSlot glyph = face->glyph;
    if (glyph->bitmap.pixel_mode != FT_PIXEL_MODE_MONO && glyph->bitmap.rows != 0) {
        return;
    }
    const std::vector<GLubyte> rows = bottomUpRows(glyph->bitmap);
    const auto width = static_cast<GLsizei>(glyph->bitmap.width);
    const auto height = static_cast<GLsizei>(glyph->bitmap.rows);
    const auto xOrigin = static_cast<GLfloat>(-glyph->bitmap_left);
    const auto yOrigin = static_cast<GLfloat>(height - glyph->bitmap_top);
    const auto advance = static_cast<GLfloat>((glyph->advance.x + 32) / 64);  // whole pixels
    glNewList(list, GL_COMPILE);
    glBitmap(width, height, xOrigin, yOrigin, advance, 0.0f, rows.data());
    glEndList();
}

// Rows of glBitmap data are packed to the byte and read as stored, whatever the caller set.
void setTightUnpacking()
{
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
}

} // namespace

namespace platform {

void buildGlyphs(const char* face, int height, unsigned listBase)
{
    if (listBase == 0) {
        return;
    }
    const FontFile file = matchBoldFace(face);
    if (file.path.empty()) {
        return;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return;
    }
    FT_Face fontFace = nullptr;
    if (FT_New_Face(library, file.path.c_str(), file.index, &fontFace) == 0) {
        if (sizeLikeWindows(fontFace, height)) {
            glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
            setTightUnpacking();
            for (unsigned at = 0; at < fontcharset::GlyphCount; ++at) {
                compileGlyph(fontFace, fontcharset::FirstCode + at, listBase + at);
            }
            glPopClientAttrib();
        }
        FT_Done_Face(fontFace);
    }
    FT_Done_FreeType(library);
}

} // namespace platform
