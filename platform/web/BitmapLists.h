// Display lists that hold glBitmap glyphs, and the raster position they are drawn at. WebGL has
// neither, so each compiled bitmap is packed into an atlas texture and a glCallLists of text is
// drawn as one set of textured quads in window coordinates, in the raster colour.
#pragma once

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

class BitmapLists {
public:
    static constexpr int AtlasSide = 512;  // texels; 96 glyphs of a 20-pixel font take about a fifth

    GLuint generate(GLsizei range);
    void remove(GLuint first, GLsizei range);
    void beginList(GLuint list, GLenum mode);
    void endList();
    // Records the bitmap into the open list, or draws it now when no list is open. Rows are read
    // bottom first, most significant bit first, each padded to unpackAlignment bytes.
    void bitmap(GLsizei width, GLsizei height, GLfloat xOrigin, GLfloat yOrigin, GLfloat xMove, GLfloat yMove,
                const GLubyte* bits, int unpackAlignment);
    void setListBase(GLuint base) { listBase = base; }
    GLuint currentListBase() const { return listBase; }
    void callLists(GLsizei count, GLenum type, const void* lists);
    // Projects the point like a vertex; the raster colour is latched from colour.
    void rasterPos(GLfloat x, GLfloat y, GLfloat z, GLfloat w, const std::array<GLfloat, 4>& colour);

    // Glyphs drawn since start-up, for the measurements of the page.
    unsigned long glyphsDrawn() const { return glyphCount; }

private:
    struct Bitmap {
        GLsizei width = 0, height = 0;         // pixels
        GLfloat xOrigin = 0, yOrigin = 0;      // pixels from the raster position to the lower left
        GLfloat xMove = 0, yMove = 0;          // pixels the raster position moves after it
        int atlasX = -1, atlasY = -1;          // texels; -1 when it has no pixels or found no room
    };
    struct Quad {
        GLfloat x0, y0, x1, y1;  // window pixels
        GLfloat s0, t0, s1, t1;  // atlas coordinates
    };

    bool place(GLsizei width, GLsizei height, int& x, int& y);
    void run(const std::vector<Bitmap>& list, std::vector<Quad>& quads);
    void drawQuads(const std::vector<Quad>& quads);
    void uploadAtlas();

    std::unordered_map<GLuint, std::vector<Bitmap>> lists;
    GLuint nextList = 1;
    GLuint listBase = 0;
    GLuint compiling = 0;          // the list being compiled, 0 when none
    bool executeWhileCompiling = false;

    std::vector<std::uint8_t> atlas = std::vector<std::uint8_t>(static_cast<std::size_t>(AtlasSide) * AtlasSide * 2, 0);
    GLuint atlasTexture = 0;
    bool atlasDirty = false;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;  // texels: where the next bitmap goes

    bool rasterValid = true;
    GLfloat rasterX = 0, rasterY = 0, rasterZ = 0;  // window coordinates; z 0..1
    std::array<GLfloat, 4> rasterColour{1.0f, 1.0f, 1.0f, 1.0f};
    unsigned long glyphCount = 0;
};

// The lists of the page's single GL context.
BitmapLists& bitmapLists();
