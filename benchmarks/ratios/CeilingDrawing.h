// CeilingDrawing: the particles of every emitter of a frame drawn the cheapest way the same picture
// allows: one texture object of its own, one sprite upload and one vertex-array call for the
// whole frame, so nothing can make the GL wait in the middle of the frame. It prices what the
// game's drawing costs above what the rasteriser must spend anyway; the game does not use it.
#pragma once

#include "benchmarks/ratios/ParticleArrays.h"
#include "particles/EffectTable.h"
#include "particles/ParticleEmitter.h"

#include <GL/gl.h>

#include <cstddef>
#include <vector>

class CeilingDrawing {
public:
    CeilingDrawing() = default;
    ~CeilingDrawing();

    CeilingDrawing(const CeilingDrawing&) = delete;
    CeilingDrawing& operator=(const CeilingDrawing&) = delete;

    // Draws the live particles of every emitter with the sprite of the first; needs a current GL
    // context (the one current at the first call for every later call). Leaves the GL state as
    // ParticleEmitter::render does.
    void render(const std::vector<const ParticleEmitter*>& emitters);

    // Particles in the latest frame's arrays.
    std::size_t particleCount() const { return arrays.count(); }

private:
    // Room for every pool of the frame's effects, full.
    ParticleArrays arrays{EffectTable::rows().size() * ParticleEmitter::MaxParticles};
    GLuint texture = 0;  // made at the first render; 0 = none yet
};
