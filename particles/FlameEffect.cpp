// FlameEffect: its preset and its per-frame and start operations.
#include "particles/FlameEffect.h"

#include "base/Clock.h"

// Trigger opens a run of duration seconds in which each draw ages the pool and emits; particles
// alive at the stop still age and fade out.
FlameEffect::FlameEffect(float x, float y, float z, std::uint32_t rate, float runSeconds, float r0, float g0,
                         float b0, float r1, float g1, float b1)
{
    emitter.setPosition(x, y, z);
    emitter.setColors(r0, g0, b0, r1, g1, b1);
    // Zero weights cancel the launch velocity whatever the speed, so gravity alone lifts the
    // particles.
    emitter.setDirection(0.0f, 0.0f, 0.0f);
    emitter.setSpeed(5.0f);
    emitter.setSpread(0.0f);
    emitter.setGravity(0.0f, 2.0f, 0.0f);
    emitter.setLife(2.0f);
    emitter.setRate(rate);
    emitter.setSize(1.0f, 0.5f);
    emitter.setJitter(-100, 100, 200.0f);
    emitter.setStopped(true);
    duration = runSeconds;
}

void FlameEffect::draw()
{
    emitter.step(gameclock::now(), StepMode::UpdateAndEmit, 0.0f);
    emitter.render();
}

void FlameEffect::trigger() { restartInPlace(); }
