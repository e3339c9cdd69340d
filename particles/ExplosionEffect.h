// ExplosionEffect: never emits by itself; each burst throws particles out in every direction.
#pragma once

#include "particles/Effect.h"

class ExplosionEffect : public Effect {
public:
    // At (x, y, z), colour (r0, g0, b0) turning to (r1, g1, b1). Always running.
    ExplosionEffect(float x, float y, float z, float r0, float g0, float b0, float r1, float g1, float b1);

    // Updates only, then renders.
    void draw() override;

    // Only unsets the emitter's clock.
    void trigger() override;

    // Spawns count particles now into the free slots; they are first aged and drawn by draw.
    void burst(int count);
};
