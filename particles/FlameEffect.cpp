// FlameEffect: its per-frame and start operations.
#include "particles/FlameEffect.h"

#include "base/Clock.h"

FlameEffect::FlameEffect(const EffectPreset& preset)
{
    givePreset(*this, preset);
    emitter.setStopped(true);
}

void FlameEffect::draw()
{
    emitter.step(gameclock::now(), StepMode::UpdateAndEmit, 0.0f);
    emitter.render();
}

void FlameEffect::trigger() { restartInPlace(); }
