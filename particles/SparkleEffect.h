// SparkleEffect: sparks emitted at a steady rate plus one per frame, either travelling from a
// start to a target (a trail) or standing in one place (an aura).
#pragma once

#include "particles/Effect.h"
#include "particles/EffectPreset.h"

class SparkleEffect : public Effect {
public:
    // With the preset's settings: a trail when its velocity moves it, an aura when it stands.
    // Stopped until the first trigger.
    explicit SparkleEffect(const EffectPreset& preset);

    // Updates and emits one particle more than the rate asks.
    void advance(float now) override;

    // Restarts in place: a trail carries on from where the previous run ended.
    void trigger() override;
};
