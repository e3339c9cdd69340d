// CeilingDrawing: the particles of every emitter of a frame drawn the cheapest way the same picture
// allows: one texture object of its own, one sprite upload and one vertex-array call for the
// whole frame, so nothing can make the GL wait in the middle of the frame. It prices what the
// game's drawing costs above what the rasteriser must spend anyway; the game does not use it.
#pragma once

#include "particles/ParticleEmitter.h"

#include <GL/gl.h>

#include <cstddef>
#include <vector>

class CeilingDrawing {
public:
    static constexpr std::size_t MaxEmitters = 5;  // the frame's effects

    CeilingDrawing();
    ~CeilingDrawing();

    CeilingDrawing(const CeilingDrawing&) = delete;
    CeilingDrawing& operator=(const CeilingDrawing&) = delete;

    // Draws the live particles of every emitter with the sprite of the first; needs a current GL
    // context (the one current at the first call for every later call). Leaves the GL state as
    // ParticleEmitter::render does.
    void render(const std::vector<const ParticleEmitter*>& emitters);

    // Particles in the latest frame's arrays.
    std::size_t particleCount() const { return liveCount; }

private:
    static constexpr std::size_t Corners = 4;    // vertices per particle
    static constexpr std::size_t Triangles = 6;  // indices per particle: the strip's two triangles
    static constexpr std::size_t Capacity = MaxEmitters * ParticleEmitter::MaxParticles;  // particles

    void append(const ParticleEmitter& emitter);

    std::vector<GLfloat> positions;  // 3 per vertex, world units
    std::vector<GLfloat> texCoords;  // 2 per vertex, 0..1
    std::vector<GLfloat> colors;     // 4 per vertex, R, G, B, A
    std::vector<GLuint> indices;     // Triangles per particle, made once for Capacity particles
    std::size_t liveCount = 0;       // particles in the arrays
    GLuint texture = 0;              // made at the first render; 0 = none yet
};
