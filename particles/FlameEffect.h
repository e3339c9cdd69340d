// FlameEffect: a standing flame that rises under a light upward gravity while it runs.
#pragma once

#include "particles/Effect.h"
#include "particles/EffectPreset.h"

class FlameEffect : public Effect {
public:
    // With the preset's settings; stopped until the first trigger.
    explicit FlameEffect(const EffectPreset& preset);

    // Updates and emits.
    void advance(float now) override;

    // Restarts in place.
    void trigger() override;
};
