// ExplosionEffect: its per-frame operation and the burst.
#include "particles/ExplosionEffect.h"

#include "base/Clock.h"

ExplosionEffect::ExplosionEffect(const EffectPreset& preset)
{
    givePreset(*this, preset);
    // A stopped emitter only adds a burst to what it owes and spawns nothing, so it has to run for
    // burst to work.
    emitter.setStopped(false);
}

void ExplosionEffect::advance(float now) { emitter.step(now, StepMode::UpdateOnly, 0.0f); }

void ExplosionEffect::trigger() { emitter.resetClock(); }

void ExplosionEffect::burst(int count)
{
    emitter.step(gameclock::now(), StepMode::EmitOnly, static_cast<float>(count));
}
