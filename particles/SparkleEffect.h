// SparkleEffect: sparks emitted at a steady rate plus one per frame, either travelling from a
// start to a target (a trail) or standing in one place (an aura).
#pragma once

#include "particles/Effect.h"

class SparkleEffect : public Effect {
public:
    // A trail from (sx, sy, sz) towards (tx, ty, tz) over travelSeconds, colour (r0, g0, b0)
    // turning to (r1, g1, b1). Stopped until the first trigger.
    SparkleEffect(float sx, float sy, float sz, float tx, float ty, float tz, float travelSeconds, float r0, float g0,
                  float b0, float r1, float g1, float b1);

    // Standing at (x, y, z) for runSeconds per trigger, launched in all directions.
    SparkleEffect(float x, float y, float z, float runSeconds, float r0, float g0, float b0, float r1, float g1,
                  float b1);

    // Updates and emits one particle more than the rate asks, then renders.
    void draw() override;

    // Restarts in place: a trail carries on from where the previous run ended.
    void trigger() override;

private:
    // Settings both forms share.
    void setCommon(float r0, float g0, float b0, float r1, float g1, float b1);
};
