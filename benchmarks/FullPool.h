// Full pools for the benchmarks that price a pool with every slot live: the particles outlive the
// benchmark, so no slot frees while it runs.
#pragma once

#include "benchmarks/FreshEffects.h"
#include "particles/EffectPresets.h"
#include "particles/ParticleEmitter.h"

#include <memory>

namespace fullpool {

inline constexpr float LongLife = 1.0e6f;  // seconds: nobody retires while a benchmark runs

// Fills every slot of emitter at now (seconds), where the emitter stands, and lets it count them
// (alive is MaxParticles after). The emitter is left running, with no stop time.
inline void fill(ParticleEmitter& emitter, float now)
{
    emitter.setLife(LongLife);
    emitter.setStopped(false);
    emitter.stopTime = 0.0f;
    emitter.step(now, StepMode::UpdateOnly, 0.0f);
    emitter.step(now, StepMode::EmitOnly, static_cast<float>(ParticleEmitter::MaxParticles));
    emitter.step(now, StepMode::UpdateOnly, 0.0f);
}

// Fills every pool of effects at now (seconds), each as fill does.
inline void fillEvery(GameEffects& effects, float now)
{
    for (auto& effect : effects) {
        fill(effect->emitter, now);
    }
}

// The flame with the game's preset (its colours, sizes, speed and gravity), its pool full at now.
inline std::unique_ptr<FlameEffect> fullFlame(float now)
{
    std::unique_ptr<FlameEffect> flame = freshEffect(flamePreset);
    fill(flame->emitter, now);
    return flame;
}

} // namespace fullpool
