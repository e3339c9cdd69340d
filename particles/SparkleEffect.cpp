// SparkleEffect: its per-frame and start operations.
#include "particles/SparkleEffect.h"

namespace {
constexpr float ExtraPerFrame = 1.0f;  // particles added to every draw's emission
}

SparkleEffect::SparkleEffect(const EffectPreset& preset)
{
    givePreset(*this, preset);
    emitter.setStopped(true);
}

void SparkleEffect::advance(float now) { emitter.step(now, StepMode::UpdateAndEmit, ExtraPerFrame); }

void SparkleEffect::trigger() { restartInPlace(); }
