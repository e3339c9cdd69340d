// The gathering of immediate-mode primitives into triangle lists.
#include "platform/web/ImmediateBatch.h"

#include "platform/web/EmulatedGl.h"
#include "platform/web/GlState.h"

// Vertices given between begin and end collect in one list; end cuts them into triangles that join
// a second list, and flush sends that list to the emulation as a single draw. Texture coordinates
// and colour are copied into each vertex, so they may change freely between primitives, while
// other GL state is applied only when the list is drawn. Points, lines and everything begun while
// gathering is off skip both lists, after a flush that keeps the drawing order.
ImmediateBatch& immediateBatch()
{
    static ImmediateBatch batch;
    return batch;
}

// Filled primitives become triangles; points and lines go to the emulation as they come.
bool ImmediateBatch::gathers(GLenum primitiveMode)
{
    switch (primitiveMode) {
    case GL_TRIANGLES:
    case GL_TRIANGLE_STRIP:
    case GL_TRIANGLE_FAN:
    case GL_QUADS:
    case GL_QUAD_STRIP:
    case GL_POLYGON:
        return true;
    default:
        return false;
    }
}

void ImmediateBatch::begin(GLenum primitiveMode)
{
    mode = primitiveMode;
    open = true;
    primitive.clear();
    // Settled once per primitive, so a setGathering call before the matching end cannot split it
    // between the two paths.
    forwarding = !gathering || !gathers(primitiveMode);
    if (forwarding) {
        flush();
        // Needed even after flush, which returns before applying the state when nothing was
        // gathered.
        glState().apply();
        emulated_glBegin(primitiveMode);
    }
}

void ImmediateBatch::vertex(GLfloat x, GLfloat y, GLfloat z)
{
    if (!open) {
        return;  // outside glBegin/glEnd a vertex means nothing
    }
    if (forwarding) {
        // The emulation wants the same attributes on every vertex of a primitive.
        emulated_glTexCoord2f(st[0], st[1]);
        emulated_glColor4f(rgba[0], rgba[1], rgba[2], rgba[3]);
        emulated_glVertex3f(x, y, z);
        return;
    }
    primitive.push_back({x, y, z, st[0], st[1], rgba[0], rgba[1], rgba[2], rgba[3]});
}

void ImmediateBatch::texCoord(GLfloat s, GLfloat t) { st = {s, t}; }

void ImmediateBatch::color(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) { rgba = {red, green, blue, alpha}; }

void ImmediateBatch::end()
{
    if (!open) {
        return;
    }
    open = false;
    if (forwarding) {
        emulated_glEnd();
        // color only stores its value, so one set after the last vertex would otherwise not reach
        // the emulation.
        emulated_glColor4f(rgba[0], rgba[1], rgba[2], rgba[3]);
        return;
    }
    addTriangles();
}

void ImmediateBatch::triangle(std::size_t first, std::size_t second, std::size_t third)
{
    triangles.push_back(primitive[first]);
    triangles.push_back(primitive[second]);
    triangles.push_back(primitive[third]);
}

// Splits the closed primitive into triangles with GL's vertex order (and so its winding).
void ImmediateBatch::addTriangles()
{
    const std::size_t count = primitive.size();
    // Testing count first keeps the unsigned subtraction from wrapping. The result is exact for
    // strips and fans but an upper bound for separate shapes: 8 vertices of GL_QUADS reserve 18
    // and add 12.
    std::size_t wanted = count < 3 ? 0 : (count - 2) * 3;
    if (wanted == 0) {
        return;
    }
    if (triangles.size() + wanted > MaxVertices) {
        flush();
    }
    switch (mode) {
    case GL_TRIANGLES:
        // Leftover vertices are dropped: 7 give 0-1-2 and 3-4-5.
        for (std::size_t at = 0; at + 2 < count; at += 3) {
            triangle(at, at + 1, at + 2);
        }
        break;
    case GL_TRIANGLE_STRIP:
        for (std::size_t at = 2; at < count; ++at) {
            if (at % 2 == 0) {
                triangle(at - 2, at - 1, at);
            } else {
                // Every second strip triangle swaps its first two vertices to keep the facing; the
                // fourth vertex gives 2-1-3.
                triangle(at - 1, at - 2, at);
            }
        }
        break;
    case GL_QUADS:
        for (std::size_t at = 0; at + 3 < count; at += 4) {
            triangle(at, at + 1, at + 2);
            triangle(at, at + 2, at + 3);
        }
        break;
    case GL_QUAD_STRIP:
        for (std::size_t at = 0; at + 3 < count; at += 2) {
            // Strip vertices come in pairs, so the first quad's outline is 0-1-3-2, cut here into
            // 0-1-3 and 0-3-2.
            triangle(at, at + 1, at + 3);
            triangle(at, at + 3, at + 2);
        }
        break;
    default:  // a fan or a polygon
        for (std::size_t at = 2; at < count; ++at) {
            triangle(0, at - 1, at);
        }
        break;
    }
}

void ImmediateBatch::flush()
{
    if (triangles.empty()) {
        return;
    }
    glState().apply();
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    emulated_glEnableClientState(GL_VERTEX_ARRAY);
    emulated_glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    emulated_glEnableClientState(GL_COLOR_ARRAY);
    // The three pointers lead into the vector's own storage, which must not grow or be cleared
    // before the draw.
    emulated_glVertexPointer(3, GL_FLOAT, stride, &triangles[0].x);
    emulated_glTexCoordPointer(2, GL_FLOAT, stride, &triangles[0].s);
    emulated_glColorPointer(4, GL_FLOAT, stride, &triangles[0].r);
    emulated_glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
    emulated_glDisableClientState(GL_COLOR_ARRAY);
    emulated_glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    emulated_glDisableClientState(GL_VERTEX_ARRAY);
    // A colour array leaves the current colour undefined; the next vertex gets ours.
    emulated_glColor4f(rgba[0], rgba[1], rgba[2], rgba[3]);
    triangles.clear();
    ++drawCount;
}
