// FlameEffect: a standing flame that rises under a light upward gravity while it runs.
#pragma once

#include "particles/Effect.h"

#include <cstdint>

class FlameEffect : public Effect {
public:
    // At (x, y, z), rate particles per second for runSeconds seconds, colour (r0, g0, b0) turning
    // to (r1, g1, b1). Stopped until the first trigger.
    FlameEffect(float x, float y, float z, std::uint32_t rate, float runSeconds, float r0, float g0, float b0, float r1,
                float g1, float b1);

    // Updates and emits, then renders.
    void draw() override;

    // Restarts in place.
    void trigger() override;
};
