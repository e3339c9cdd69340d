// SparkleEffect: its two presets and its per-frame and start operations.
#include "particles/SparkleEffect.h"

#include "base/Clock.h"

namespace {
constexpr float ExtraPerFrame = 1.0f;  // particles added to every draw's emission
}

// The three groups are start, target and travel time. The start places the emitter, and the target
// only serves to work out its velocity.
SparkleEffect::SparkleEffect(float sx, float sy, float sz, float tx, float ty, float tz, float travelSeconds,
                             float r0, float g0, float b0, float r1, float g1, float b1)
{
    setCommon(r0, g0, b0, r1, g1, b1);
    emitter.setPosition(sx, sy, sz);
    emitter.setDirection(0.0f, 0.0f, 0.0f);
    emitter.setGravity(0.0f, -0.5f, 0.0f);
    emitter.setRate(200);
    emitter.setSize(0.3f, 0.2f);
    emitter.setJitter(-10, 10, 200.0f);
    // Distance over time on each axis: from sx = 2 to tx = 10 in 4 seconds gives 2 per second.
    // travelSeconds is a divisor, so it must not be zero.
    emitter.setVelocity((tx - sx) / travelSeconds, (ty - sy) / travelSeconds, (tz - sz) / travelSeconds);
    duration = travelSeconds;
}

SparkleEffect::SparkleEffect(float x, float y, float z, float runSeconds, float r0, float g0, float b0, float r1,
                             float g1, float b1)
{
    setCommon(r0, g0, b0, r1, g1, b1);
    emitter.setPosition(x, y, z);
    emitter.setDirection(0.5f, 0.5f, 0.5f);
    emitter.setGravity(0.0f, 0.0f, 0.0f);
    emitter.setRate(700);
    emitter.setSize(3.0f, 2.0f);
    emitter.setJitter(-100, 100, 200.0f);
    // No velocity is set in this form; the emitter keeps the one it was built with.
    duration = runSeconds;
}

void SparkleEffect::setCommon(float r0, float g0, float b0, float r1, float g1, float b1)
{
    emitter.setColors(r0, g0, b0, r1, g1, b1);
    emitter.setSpeed(10.0f);
    emitter.setSpread(360.0f);
    emitter.setLife(1.0f);
    emitter.setStopped(true);
}

void SparkleEffect::draw()
{
    // The extra particle is counted per call, not per second, so 60 draws a second add 60.
    emitter.step(gameclock::now(), StepMode::UpdateAndEmit, ExtraPerFrame);
    emitter.render();
}

void SparkleEffect::trigger() { restartInPlace(); }
