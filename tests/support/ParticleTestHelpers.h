// Small helpers the particle tests share: emitters on the heap (a pool is large for a stack)
// and counts of what a pool holds.
#pragma once

#include "particles/ParticleEmitter.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace particletest {

// Slots that hold a live particle right now (age 0 or more), counted or not by a pass.
inline int liveSlots(const ParticleEmitter& emitter)
{
    int live = 0;
    for (const Particle& slot : emitter.particles) {
        if (slot.age >= 0.0f) {
            ++live;
        }
    }
    return live;
}

// The live particles, in slot order.
inline std::vector<const Particle*> liveParticles(const ParticleEmitter& emitter)
{
    std::vector<const Particle*> live;
    for (const Particle& slot : emitter.particles) {
        if (slot.age >= 0.0f) {
            live.push_back(&slot);
        }
    }
    return live;
}

// An emitter whose particles are born at rest at its position, with no jitter, living long
// enough not to retire during a test, and whose constructed slots are already retired by a
// first update pass at time start.
inline std::unique_ptr<ParticleEmitter> quietEmitter(float start = 1.0f)
{
    auto emitter = std::make_unique<ParticleEmitter>();
    emitter->setLife(100.0f);
    emitter->setSize(1.0f, 1.0f);
    emitter->setAlpha(1.0f, 1.0f);
    emitter->step(start, StepMode::UpdateOnly, 0.0f);
    return emitter;
}

} // namespace particletest
