// ExplosionEffect: never emits by itself; each burst throws particles out in every direction.
#pragma once

#include "particles/Effect.h"
#include "particles/EffectPreset.h"

class ExplosionEffect : public Effect {
public:
    // With the preset's settings (its rate and duration unused: it only bursts). Always running.
    explicit ExplosionEffect(const EffectPreset& preset);

    // Updates only: its particles come from bursts.
    void advance(float now) override;

    // Only unsets the emitter's clock.
    void trigger() override;

    // Spawns count particles now into the free slots; they are first aged and drawn by draw.
    void burst(int count);
};
