// ParticleArrays: the arrays are refilled as a frame's particles move and drawn with the strip's
// own triangles, so that the picture is the game's.
#include "benchmarks/ratios/ParticleArrays.h"

#include "particles/SpriteDrawing.h"

#include <array>

namespace {

// The game's strip: (x - h, y + h), (x + h, y + h), (x - h, y - h), (x + h, y - h) with the
// texture mirrored left to right.
constexpr std::array<float, 8> CornerOffsets{-1.0f, 1.0f, 1.0f, 1.0f, -1.0f, -1.0f, 1.0f, -1.0f};
constexpr std::array<float, 8> CornerTexCoords{1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f};
// A strip of four vertices is the triangles (0, 1, 2) and (2, 1, 3).
constexpr std::array<GLuint, 6> StripTriangles{0, 1, 2, 2, 1, 3};

} // namespace

// Particle n always owns vertices 4n to 4n + 3, so the indices can be filled once for the full
// capacity and later frames rewrite only vertex data. Particle 1, for example, gets 4, 5, 6, 6, 5,
// 7.
ParticleArrays::ParticleArrays(std::size_t particles) : capacity(particles)
{
    positions.resize(particles * Corners * 3);
    texCoords.resize(particles * Corners * 2);
    colors.resize(particles * Corners * 4);
    indices.reserve(particles * Triangles);
    for (std::size_t particle = 0; particle < particles; ++particle) {
        for (const GLuint corner : StripTriangles) {
            indices.push_back(static_cast<GLuint>(particle * Corners + corner));
        }
    }
}

void ParticleArrays::append(const Particle& slot)
{
    // The element writes below are unchecked, so this test is what keeps them inside the vectors.
    if (liveCount == capacity) {
        return;
    }
    const float half = slot.size * 0.5f;
    for (std::size_t corner = 0; corner < Corners; ++corner) {
        // With two particles stored, corner 3 is vertex 11: positions 33 to 35, texture
        // coordinates 22 and 23, colours 44 to 47.
        const std::size_t vertex = liveCount * Corners + corner;
        positions[vertex * 3 + 0] = slot.position[0] + CornerOffsets[corner * 2] * half;
        positions[vertex * 3 + 1] = slot.position[1] + CornerOffsets[corner * 2 + 1] * half;
        positions[vertex * 3 + 2] = slot.position[2];
        texCoords[vertex * 2 + 0] = CornerTexCoords[corner * 2];
        texCoords[vertex * 2 + 1] = CornerTexCoords[corner * 2 + 1];
        colors[vertex * 4 + 0] = slot.color[0];
        colors[vertex * 4 + 1] = slot.color[1];
        colors[vertex * 4 + 2] = slot.color[2];
        // Taken from alpha, not color[3], so the caller need not have copied one into the other.
        colors[vertex * 4 + 3] = slot.alpha;
    }
    ++liveCount;
}

void ParticleArrays::draw(const TgaImage& image, GLuint texture) const
{
    drawWithSprite(texture, image, [this] {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, positions.data());
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords.data());
        glColorPointer(4, GL_FLOAT, 0, colors.data());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(liveCount * Triangles), GL_UNSIGNED_INT, indices.data());
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    });
}
