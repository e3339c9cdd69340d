// Bitmap display lists drawn from an atlas texture.
#include "platform/web/BitmapLists.h"

#include "platform/web/EmulatedGl.h"
#include "platform/web/GlState.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int Padding = 1;  // texels kept empty around each bitmap so that no neighbour bleeds in

// out = matrix * in, column-major as GL keeps matrices.
std::array<GLfloat, 4> transform(const GLfloat* matrix, const std::array<GLfloat, 4>& in)
{
    // Column c of row r sits at matrix[4 * c + r], so a translation is held in elements 12 to 14:
    // one by 5 along x takes the point (1, 0, 0, 1) to x = 1 * 1 + 1 * 5 = 6.
    std::array<GLfloat, 4> out{};
    for (int row = 0; row < 4; ++row) {
        out[static_cast<std::size_t>(row)] = matrix[row] * in[0] + matrix[4 + row] * in[1] + matrix[8 + row] * in[2] +
                                             matrix[12 + row] * in[3];
    }
    return out;
}

} // namespace

BitmapLists& bitmapLists()
{
    static BitmapLists state;
    return state;
}

// Reserves range consecutive names, each with an empty list, and returns the first, or 0 when
// range is not positive. nextList only grows, so names freed by remove are not handed out again: a
// first call for 96 returns 1 and leaves nextList at 97.
GLuint BitmapLists::generate(GLsizei range)
{
    if (range <= 0) {
        return 0;
    }
    const GLuint first = nextList;
    for (GLsizei at = 0; at < range; ++at) {
        lists[first + static_cast<GLuint>(at)];
    }
    nextList += static_cast<GLuint>(range);
    return first;
}

// Names that hold no list are passed over. The atlas room of the erased bitmaps stays taken,
// because place only moves forward.
void BitmapLists::remove(GLuint first, GLsizei range)
{
    for (GLsizei at = 0; at < range; ++at) {
        lists.erase(first + static_cast<GLuint>(at));
    }
}

void BitmapLists::beginList(GLuint list, GLenum mode)
{
    if (list == 0 || compiling != 0) {
        return;  // GL refuses list 0 and nested compiles
    }
    compiling = list;
    executeWhileCompiling = mode == GL_COMPILE_AND_EXECUTE;
    // Compiling into a name again replaces its bitmaps; until endList, bitmap appends to this
    // list.
    lists[list].clear();
}

void BitmapLists::endList() { compiling = 0; }

// Packs bitmaps left to right on shelves stacked by rising y, and gives false with x and y
// untouched when there is no room. A 10 x 20 bitmap takes 11 x 21 texels with its padding, so 46
// of them fill a shelf (506 of 512) and the 47th starts the next one at y = 21.
bool BitmapLists::place(GLsizei width, GLsizei height, int& x, int& y)
{
    const int w = static_cast<int>(width) + Padding;
    const int h = static_cast<int>(height) + Padding;
    if (w > AtlasSide || h > AtlasSide) {
        return false;
    }
    // A shelf that is left is not returned to; the tallest bitmap on it decides where the next one
    // begins.
    if (shelfX + w > AtlasSide) {
        shelfX = 0;
        shelfY += shelfHeight;
        shelfHeight = 0;
    }
    if (shelfY + h > AtlasSide) {
        return false;
    }
    x = shelfX;
    y = shelfY;
    shelfX += w;
    if (h > shelfHeight) {
        shelfHeight = h;
    }
    return true;
}

// A bitmap without pixels or without room is still recorded or run, since its move has to advance
// the text that follows, as a space does.
void BitmapLists::bitmap(GLsizei width, GLsizei height, GLfloat xOrigin, GLfloat yOrigin, GLfloat xMove,
                         GLfloat yMove, const GLubyte* bits, int unpackAlignment)
{
    Bitmap entry;
    entry.width = width > 0 ? width : 0;
    entry.height = height > 0 ? height : 0;
    entry.xOrigin = xOrigin;
    entry.yOrigin = yOrigin;
    entry.xMove = xMove;
    entry.yMove = yMove;
    if (entry.width > 0 && entry.height > 0 && bits != nullptr) {
        if (place(entry.width, entry.height, entry.atlasX, entry.atlasY)) {
            const int alignment = unpackAlignment > 0 ? unpackAlignment : 1;
            const int rowBytes = (static_cast<int>(entry.width) + 7) / 8;
            // Rounds the row up to the alignment: 10 pixels need 2 bytes, and with an alignment of
            // 4 the next row starts 4 bytes on. Column 9 is then bit 0x80 >> 1 = 0x40 of the row's
            // second byte.
            const int stride = (rowBytes + alignment - 1) / alignment * alignment;
            for (int row = 0; row < entry.height; ++row) {
                for (int column = 0; column < entry.width; ++column) {
                    const GLubyte byte = bits[row * stride + column / 8];
                    const bool set = (byte & (0x80 >> (column % 8))) != 0;
                    const std::size_t texel =
                        (static_cast<std::size_t>(entry.atlasY + row) * AtlasSide + static_cast<std::size_t>(entry.atlasX + column)) * 2;
                    // Coverage goes into alpha alone, which drawQuads blends by; luminance is full
                    // for set and clear pixels alike.
                    atlas[texel] = 255;
                    atlas[texel + 1] = set ? 255 : 0;
                }
            }
            // The upload waits for the next draw, so compiling a whole font costs one transfer
            // rather than one per glyph.
            atlasDirty = true;
        } else {
            entry.atlasX = entry.atlasY = -1;
            std::fprintf(stderr, "web GL: the glyph atlas is full; a %dx%d bitmap is not drawn\n",
                         static_cast<int>(entry.width), static_cast<int>(entry.height));
        }
    }
    if (compiling != 0) {
        lists[compiling].push_back(entry);
        if (!executeWhileCompiling) {
            return;
        }
    }
    std::vector<Quad> quads;
    run({entry}, quads);
    drawQuads(quads);
}

// Uses the matrices and viewport of this moment, so later changes to them do not move the raster
// position. The colour is latched even when the point is clipped.
void BitmapLists::rasterPos(GLfloat x, GLfloat y, GLfloat z, GLfloat w, const std::array<GLfloat, 4>& colour)
{
    GLfloat modelview[16];
    GLfloat projection[16];
    emulated_glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    emulated_glGetFloatv(GL_PROJECTION_MATRIX, projection);
    const std::array<GLint, 4>& viewport = glState().viewport();
    const std::array<GLfloat, 4> clip = transform(projection, transform(modelview, {x, y, z, w}));
    const GLfloat cw = clip[3];
    // The point must lie in the clip volume, its faces included; requiring cw above zero also
    // keeps the divisions below from dividing by zero.
    rasterValid = cw > 0.0f && std::fabs(clip[0]) <= cw && std::fabs(clip[1]) <= cw && std::fabs(clip[2]) <= cw;
    rasterColour = colour;
    if (!rasterValid) {
        return;
    }
    // Maps -1..1 onto the viewport: with a viewport 640 wide starting at 0, clip x 0.5 over cw 1
    // gives (0.5 + 1) * 0.5 * 640 = 480.
    rasterX = static_cast<GLfloat>(viewport[0]) + (clip[0] / cw + 1.0f) * 0.5f * static_cast<GLfloat>(viewport[2]);
    rasterY = static_cast<GLfloat>(viewport[1]) + (clip[1] / cw + 1.0f) * 0.5f * static_cast<GLfloat>(viewport[3]);
    rasterZ = (clip[2] / cw + 1.0f) * 0.5f;
}

// Turns the bitmaps into quads at the raster position, moving it on after each as GL does.
void BitmapLists::run(const std::vector<Bitmap>& list, std::vector<Quad>& quads)
{
    if (!rasterValid) {
        return;  // GL ignores bitmaps, moves included, while the raster position is invalid
    }
    constexpr GLfloat Texel = 1.0f / static_cast<GLfloat>(AtlasSide);
    for (const Bitmap& entry : list) {
        if (entry.atlasX >= 0) {
            // Only the quad is snapped to whole pixels, so that texels and pixels line up; the
            // raster position keeps its fraction. From 100.6 with no origin the quad starts at
            // 100, and after a move of 10.5 the next starts at floor(111.1) = 111.
            const GLfloat x0 = std::floor(rasterX - entry.xOrigin);
            const GLfloat y0 = std::floor(rasterY - entry.yOrigin);
            quads.push_back({x0, y0, x0 + static_cast<GLfloat>(entry.width), y0 + static_cast<GLfloat>(entry.height),
                             static_cast<GLfloat>(entry.atlasX) * Texel, static_cast<GLfloat>(entry.atlasY) * Texel,
                             static_cast<GLfloat>(entry.atlasX + entry.width) * Texel,
                             static_cast<GLfloat>(entry.atlasY + entry.height) * Texel});
        }
        rasterX += entry.xMove;
        rasterY += entry.yMove;
    }
}

// Gathers the quads of all the named lists first, so a string of text costs one draw. Names
// without a list are skipped.
void BitmapLists::callLists(GLsizei count, GLenum type, const void* names)
{
    if (count <= 0 || names == nullptr) {
        return;
    }
    std::vector<Quad> quads;
    for (GLsizei at = 0; at < count; ++at) {
        GLuint offset = 0;
        switch (type) {
        case GL_UNSIGNED_BYTE: offset = static_cast<const GLubyte*>(names)[at]; break;
        case GL_BYTE: offset = static_cast<GLuint>(static_cast<const GLbyte*>(names)[at]); break;
        case GL_UNSIGNED_SHORT: offset = static_cast<const GLushort*>(names)[at]; break;
        case GL_SHORT: offset = static_cast<GLuint>(static_cast<const GLshort*>(names)[at]); break;
        case GL_UNSIGNED_INT: offset = static_cast<const GLuint*>(names)[at]; break;
        case GL_INT: offset = static_cast<GLuint>(static_cast<const GLint*>(names)[at]); break;
        default: return;  // GL's INVALID_ENUM: nothing is drawn
        }
        // The sum is unsigned and wraps, so signed names count backwards: with base 100, a GL_BYTE
        // of -1 becomes 0xFFFFFFFF and selects list 99.
        const auto found = lists.find(listBase + offset);
        if (found != lists.end()) {
            run(found->second, quads);
        }
    }
    drawQuads(quads);
}

// Leaves the atlas bound and may change the unpack alignment; drawQuads, its caller, puts both
// back.
void BitmapLists::uploadAtlas()
{
    if (atlasTexture == 0) {
        emulated_glGenTextures(1, &atlasTexture);
        emulated_glBindTexture(GL_TEXTURE_2D, atlasTexture);
        emulated_glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        emulated_glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        emulated_glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        emulated_glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The new texture has no image yet, so it needs an upload even if no bitmap was added.
        atlasDirty = true;
    } else {
        emulated_glBindTexture(GL_TEXTURE_2D, atlasTexture);
    }
    if (atlasDirty) {
        emulated_glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        emulated_glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, AtlasSide, AtlasSide, 0, GL_LUMINANCE_ALPHA,
                              GL_UNSIGNED_BYTE, atlas.data());
        atlasDirty = false;
    }
}

// Draws in window coordinates with the raster colour; the caller's matrices, texture, blending
// and unpacking are put back after. Depth is tested at the raster position's depth, as GL tests
// a bitmap's fragments.
void BitmapLists::drawQuads(const std::vector<Quad>& quads)
{
    if (quads.empty()) {
        return;
    }
    // The emulation answers the matrix mode itself; the rest is the shim's copy, and what is
    // changed here is put back in the context as that copy has it.
    GLint matrixMode = GL_MODELVIEW;
    emulated_glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    glState().apply();  // so that what is put back below is what the context holds
    const GlState& state = glState();
    const std::array<GLint, 4>& viewport = state.viewport();

    uploadAtlas();
    emulated_glMatrixMode(GL_PROJECTION);
    emulated_glPushMatrix();
    emulated_glLoadIdentity();
    // With near 0 and far -1 a vertex's z is its window depth.
    emulated_glOrtho(viewport[0], viewport[0] + viewport[2], viewport[1], viewport[1] + viewport[3], 0.0, -1.0);
    emulated_glMatrixMode(GL_MODELVIEW);
    emulated_glPushMatrix();
    emulated_glLoadIdentity();
    emulated_glEnable(GL_TEXTURE_2D);
    emulated_glEnable(GL_BLEND);
    emulated_glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    emulated_glBegin(GL_TRIANGLES);
    const auto corner = [this](GLfloat x, GLfloat y, GLfloat s, GLfloat t) {
        emulated_glTexCoord2f(s, t);
        emulated_glColor4f(rasterColour[0], rasterColour[1], rasterColour[2], rasterColour[3]);
        emulated_glVertex3f(x, y, rasterZ);
    };
    // Two triangles share the diagonal from (x0, y0) to (x1, y1) and wind the same way. t rises
    // with y because the atlas keeps the bitmap's bottom row first.
    for (const Quad& quad : quads) {
        corner(quad.x0, quad.y0, quad.s0, quad.t0);
        corner(quad.x1, quad.y0, quad.s1, quad.t0);
        corner(quad.x1, quad.y1, quad.s1, quad.t1);
        corner(quad.x0, quad.y0, quad.s0, quad.t0);
        corner(quad.x1, quad.y1, quad.s1, quad.t1);
        corner(quad.x0, quad.y1, quad.s0, quad.t1);
    }
    emulated_glEnd();
    glyphCount += quads.size();

    emulated_glBlendFunc(state.blendSource(), state.blendDestination());
    if (!state.enabled(GL_BLEND)) {
        emulated_glDisable(GL_BLEND);
    }
    if (!state.enabled(GL_TEXTURE_2D)) {
        emulated_glDisable(GL_TEXTURE_2D);
    }
    emulated_glBindTexture(GL_TEXTURE_2D, state.boundTexture());
    emulated_glPixelStorei(GL_UNPACK_ALIGNMENT, state.unpackAlignment());
    // The mode is still GL_MODELVIEW here, so this pops the modelview matrix; the projection needs
    // its own switch, and the caller's mode goes back last because the pops depend on it.
    emulated_glPopMatrix();
    emulated_glMatrixMode(GL_PROJECTION);
    emulated_glPopMatrix();
    emulated_glMatrixMode(static_cast<GLenum>(matrixMode));
}
