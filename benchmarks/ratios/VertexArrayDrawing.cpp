// VertexArrayDrawing: the arrays are refilled at every render from the pool, as a frame's
// particles move.
#include "benchmarks/ratios/VertexArrayDrawing.h"

// Every slot's colour takes its alpha first, as the game's render does.
void VertexArrayDrawing::render(ParticleEmitter& emitter)
{
    arrays.clear();
    for (Particle& slot : emitter.particles) {
        slot.color[3] = slot.alpha;
        if (slot.age >= 0.0f) {
            arrays.append(slot);
        }
    }
    // The emitter's own texture object, as its render binds it (made by the game's render, which
    // the benchmark runs first); sharing one would stall between emitters where the game does not.
    arrays.draw(emitter.image, emitter.texture);
}
