// FireballEffect: its per-frame and start operations.
#include "particles/FireballEffect.h"

FireballEffect::FireballEffect(const EffectPreset& preset)
{
    givePreset(*this, preset);
    emitter.setStopped(true);
}

void FireballEffect::advance(float now) { emitter.step(now, StepMode::UpdateAndEmit, 0.0f); }

void FireballEffect::trigger()
{
    restartInPlace();
    // While running, each step moves the emitter's position by its velocity, so a new flight must
    // put it back at launch.
    emitter.setPosition(launch[0], launch[1], launch[2]);
}

Vec3 FireballEffect::origin() const { return launch; }

void FireballEffect::setOrigin(const Vec3& point)
{
    // Kept apart from the emitter's position, which drifts during flight.
    launch = point;
    Effect::setOrigin(point);
}
