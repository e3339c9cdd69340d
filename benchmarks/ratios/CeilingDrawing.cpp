// CeilingDrawing: the arrays are refilled from the pools at every frame, as the particles move.
#include "benchmarks/ratios/CeilingDrawing.h"

CeilingDrawing::~CeilingDrawing()
{
    if (texture != 0) {
        glDeleteTextures(1, &texture);
    }
}

void CeilingDrawing::render(const std::vector<const ParticleEmitter*>& emitters)
{
    if (emitters.empty()) {
        return;
    }
    arrays.clear();
    for (const ParticleEmitter* emitter : emitters) {
        for (const Particle& slot : emitter->particles) {
            if (slot.age >= 0.0f) {
                arrays.append(slot);
            }
        }
    }
    if (texture == 0) {
        glGenTextures(1, &texture);
    }
    arrays.draw(emitters.front()->image, texture);
}
