// Immediate-mode drawing gathered into few draws. The emulation turns every glBegin/glEnd into a
// draw of its own, which costs about three times a batched one per square; consecutive filled
// primitives with nothing but per-vertex values changing between them are drawn together instead.
#pragma once

#include <GL/gl.h>

#include <array>
#include <cstddef>
#include <vector>

class ImmediateBatch {
public:
    // Vertices per draw: 36 bytes each stays under the emulation's 2 MiB temporary buffer.
    static constexpr std::size_t MaxVertices = 24576;

    void begin(GLenum mode);
    void end();
    void vertex(GLfloat x, GLfloat y, GLfloat z);
    void texCoord(GLfloat s, GLfloat t);
    void color(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);

    // Draws what has been gathered; every call that changes GL state comes here first.
    void flush();

    // With false, every primitive from the next glBegin on goes to the emulation as it comes.
    void setGathering(bool on) { gathering = on; }

    // The colour the next vertex gets (0..1 per channel).
    const std::array<GLfloat, 4>& currentColor() const { return rgba; }

    // Draws issued since start-up, for the measurements of the page.
    unsigned long draws() const { return drawCount; }

private:
    struct Vertex {
        GLfloat x, y, z;         // object coordinates
        GLfloat s, t;            // texture coordinates
        GLfloat r, g, b, a;      // colour, 0..1
    };

    static bool gathers(GLenum mode);
    void addTriangles();
    void triangle(std::size_t first, std::size_t second, std::size_t third);

    std::vector<Vertex> primitive;   // the vertices of the open glBegin
    std::vector<Vertex> triangles;   // what the next draw shows
    GLenum mode = GL_TRIANGLES;
    bool open = false;               // between glBegin and glEnd
    bool forwarding = false;         // the open primitive goes straight to the emulation
    bool gathering = true;
    std::array<GLfloat, 2> st{0.0f, 0.0f};
    std::array<GLfloat, 4> rgba{1.0f, 1.0f, 1.0f, 1.0f};
    unsigned long drawCount = 0;
};

// The one batch of the page's single GL context.
ImmediateBatch& immediateBatch();
