// ParticleArrays: live particles laid out as vertex arrays of the game's squares (the same
// corners, colours and texture coordinates as its strips) and drawn with one call under the GL
// state the game's render sets (drawWithSprite). The two vertex-array variants the benchmarks
// price share it.
#pragma once

#include "particles/Particle.h"
#include "particles/TgaImage.h"

#include <GL/gl.h>

#include <cstddef>
#include <vector>

class ParticleArrays {
public:
    // Room for that many particles; the indices are made here, once.
    explicit ParticleArrays(std::size_t particles);

    void clear() { liveCount = 0; }

    // Adds the particle's square with the particle's alpha, as the game draws it; does nothing
    // once the arrays are full.
    void append(const Particle& slot);

    // Particles in the arrays.
    std::size_t count() const { return liveCount; }

    // Uploads image into texture and draws the arrays under drawWithSprite's state, as
    // ParticleEmitter::render draws its strips. Needs a current context.
    void draw(const TgaImage& image, GLuint texture) const;

private:
    static constexpr std::size_t Corners = 4;    // vertices per particle
    static constexpr std::size_t Triangles = 6;  // indices per particle: the strip's two triangles

    std::size_t capacity;            // particles
    std::vector<GLfloat> positions;  // 3 per vertex, world units
    std::vector<GLfloat> texCoords;  // 2 per vertex, 0..1
    std::vector<GLfloat> colors;     // 4 per vertex, R, G, B, A
    std::vector<GLuint> indices;     // Triangles per particle
    std::size_t liveCount = 0;       // particles in the arrays
};
