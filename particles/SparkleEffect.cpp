// SparkleEffect: its per-frame and start operations.
#include "particles/SparkleEffect.h"

#include "base/Clock.h"

namespace {
constexpr float ExtraPerFrame = 1.0f;  // particles added to every draw's emission
}

SparkleEffect::SparkleEffect(const EffectPreset& preset)
{
    givePreset(*this, preset);
    emitter.setStopped(true);
}

void SparkleEffect::draw()
{
    emitter.step(gameclock::now(), StepMode::UpdateAndEmit, ExtraPerFrame);
    emitter.render();
}

void SparkleEffect::trigger() { restartInPlace(); }
