// FireballEffect: a short-lived flame that flies from a start to a target while it runs.
#pragma once

#include "particles/Effect.h"
#include "particles/EffectPreset.h"

class FireballEffect : public Effect {
public:
    // With the preset's settings: its position is the launch point and its velocity the flight.
    // Stopped until the first trigger.
    explicit FireballEffect(const EffectPreset& preset);

    // Updates and emits.
    void advance(float now) override;

    // Restarts the flight from the launch point.
    void trigger() override;

    // The launch point, where every flight starts.
    Vec3 origin() const override;

    // Moves the launch point, and the emitter there.
    void setOrigin(const Vec3& point) override;

private:
    Vec3 launch{};  // world units: where each flight starts, the world's origin unless set
};
