// FireballEffect: a short-lived flame that flies from a start to a target while it runs.
#pragma once

#include "particles/Effect.h"

class FireballEffect : public Effect {
public:
    // From (sx, sy, sz) towards (tx, ty, tz) over travelSeconds, rate particles per second
    // (truncated to a whole number), colour (r0, g0, b0) turning to (r1, g1, b1). Stopped until
    // the first trigger.
    FireballEffect(float sx, float sy, float sz, float tx, float ty, float tz, float travelSeconds, float rate,
                   float r0, float g0, float b0, float r1, float g1, float b1);

    // Updates and emits, then renders.
    void draw() override;

    // Restarts the flight from the launch point (not from the start point given at construction).
    void trigger() override;

    // The launch point, where every flight starts.
    Vec3 origin() const override;

    // Moves the launch point, and the emitter there.
    void setOrigin(const Vec3& point) override;

private:
    Vec3 launch{};  // world units: where each flight starts, the world's origin unless set
};
