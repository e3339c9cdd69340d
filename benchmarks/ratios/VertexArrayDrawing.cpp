// VertexArrayDrawing: the arrays are refilled at every render from the pool, as a frame's
// particles move, and drawn with the strip's own triangles so the picture is the game's.
#include "benchmarks/ratios/VertexArrayDrawing.h"

namespace {

// The game's strip: (x - h, y + h), (x + h, y + h), (x - h, y - h), (x + h, y - h) with the
// texture mirrored left to right.
constexpr std::array<float, 8> CornerOffsets{-1.0f, 1.0f, 1.0f, 1.0f, -1.0f, -1.0f, 1.0f, -1.0f};
constexpr std::array<float, 8> CornerTexCoords{1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f};
// A strip of four vertices is the triangles (0, 1, 2) and (2, 1, 3).
constexpr std::array<GLushort, 6> StripTriangles{0, 1, 2, 2, 1, 3};

} // namespace

VertexArrayDrawing::VertexArrayDrawing()
{
    positions.resize(ParticleEmitter::MaxParticles * Corners * 3);
    texCoords.resize(ParticleEmitter::MaxParticles * Corners * 2);
    colors.resize(ParticleEmitter::MaxParticles * Corners * 4);
    indices.reserve(ParticleEmitter::MaxParticles * Triangles);
    for (std::size_t particle = 0; particle < ParticleEmitter::MaxParticles; ++particle) {
        for (const GLushort corner : StripTriangles) {
            indices.push_back(static_cast<GLushort>(particle * Corners + corner));
        }
    }
}

void VertexArrayDrawing::fill(ParticleEmitter& emitter)
{
    liveCount = 0;
    for (Particle& slot : emitter.particles) {
        slot.color[3] = slot.alpha;
        if (slot.age < 0.0f) {
            continue;
        }
        const float half = slot.size * 0.5f;
        for (std::size_t corner = 0; corner < Corners; ++corner) {
            const std::size_t vertex = liveCount * Corners + corner;
            positions[vertex * 3 + 0] = slot.position[0] + CornerOffsets[corner * 2] * half;
            positions[vertex * 3 + 1] = slot.position[1] + CornerOffsets[corner * 2 + 1] * half;
            positions[vertex * 3 + 2] = slot.position[2];
            texCoords[vertex * 2 + 0] = CornerTexCoords[corner * 2];
            texCoords[vertex * 2 + 1] = CornerTexCoords[corner * 2 + 1];
            for (std::size_t channel = 0; channel < 4; ++channel) {
                colors[vertex * 4 + channel] = slot.color[channel];
            }
        }
        ++liveCount;
    }
}

void VertexArrayDrawing::render(ParticleEmitter& emitter)
{
    fill(emitter);
    glEnable(GL_TEXTURE_2D);
    glPushAttrib(GL_DEPTH_BUFFER_BIT | GL_PIXEL_MODE_BIT);
    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_BLEND);
    // The emitter's own texture object, as its render binds it (made by the game's render, which
    // the benchmark runs first); sharing one would stall between emitters where the game does not.
    GLint previousTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glBindTexture(GL_TEXTURE_2D, emitter.texture);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLfloat>(GL_LINEAR));
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLfloat>(GL_LINEAR));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const TgaImage& image = emitter.image;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, static_cast<GLsizei>(image.width), static_cast<GLsizei>(image.height), 0,
                 image.bitsPerPixel == 32 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, image.pixels.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, positions.data());
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords.data());
    glColorPointer(4, GL_FLOAT, 0, colors.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(liveCount * Triangles), GL_UNSIGNED_SHORT, indices.data());
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glPopAttrib();
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
}
