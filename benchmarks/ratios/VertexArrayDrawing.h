// VertexArrayDrawing: an emitter's live particles drawn as the game draws them (the same state,
// texture upload, squares, colours and texture coordinates) but with one vertex-array call per
// emitter instead of one immediate-mode strip per particle. It exists only to price immediate
// mode; the game keeps immediate mode.
#pragma once

#include "particles/ParticleEmitter.h"

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <vector>

class VertexArrayDrawing {
public:
    VertexArrayDrawing();

    // Draws the live particles of emitter; needs a current GL context. Leaves the GL state as
    // ParticleEmitter::render does.
    void render(ParticleEmitter& emitter);

private:
    static constexpr std::size_t Corners = 4;     // vertices per particle
    static constexpr std::size_t Triangles = 6;   // indices per particle: the strip's two triangles

    void fill(ParticleEmitter& emitter);

    std::vector<GLfloat> positions;      // 3 per vertex, world units
    std::vector<GLfloat> texCoords;      // 2 per vertex, 0..1
    std::vector<GLfloat> colors;         // 4 per vertex, R, G, B, A
    std::vector<GLushort> indices;       // Triangles per particle, made once for a full pool
    std::size_t liveCount = 0;           // particles in the arrays
};
