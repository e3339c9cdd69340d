// FlameEffect: its per-frame and start operations.
#include "particles/FlameEffect.h"

FlameEffect::FlameEffect(const EffectPreset& preset)
{
    givePreset(*this, preset);
    emitter.setStopped(true);
}

// With no burst, the number spawned comes from rate times elapsed time plus the fraction still
// owed.
void FlameEffect::advance(float now) { emitter.step(now, StepMode::UpdateAndEmit, 0.0f); }

void FlameEffect::trigger() { restartInPlace(); }
