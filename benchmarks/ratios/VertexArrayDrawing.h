// VertexArrayDrawing: an emitter's live particles drawn as the game draws them (the same state,
// texture upload, squares, colours and texture coordinates) but with one vertex-array call per
// emitter instead of one immediate-mode strip per particle. It exists only to price immediate
// mode; the game keeps immediate mode.
#pragma once

#include "benchmarks/ratios/ParticleArrays.h"
#include "particles/ParticleEmitter.h"

class VertexArrayDrawing {
public:
    // Draws the live particles of emitter; needs a current GL context. Leaves the GL state as
    // ParticleEmitter::render does.
    void render(ParticleEmitter& emitter);

private:
    ParticleArrays arrays{ParticleEmitter::MaxParticles};
};
