// ExplosionEffect: its preset, its per-frame operation and the burst.
#include "particles/ExplosionEffect.h"

#include "base/Clock.h"

// Burst fills free pool slots, and draw ages and renders them; the emitter is left running because
// a stopped one would hold requests back.
ExplosionEffect::ExplosionEffect(float x, float y, float z, float r0, float g0, float b0, float r1, float g1,
                                 float b1)
{
    emitter.setPosition(x, y, z);
    emitter.setColors(r0, g0, b0, r1, g1, b1);
    emitter.setDirection(1.0f, 1.0f, 1.0f);
    emitter.setSpeed(10.0f);
    emitter.setSpread(360.0f);
    emitter.setGravity(0.0f, 0.0f, 0.0f);
    emitter.setLife(1.0f);
    // With rate 0 elapsed time adds nothing to a request, so burst(50) asks for 50.
    emitter.setRate(0);
    emitter.setSize(3.0f, 2.0f);
    emitter.setJitter(-100, 100, 200.0f);
    emitter.setStopped(false);
}

void ExplosionEffect::draw()
{
    emitter.step(gameclock::now(), StepMode::UpdateOnly, 0.0f);
    emitter.render();
}

void ExplosionEffect::trigger() { emitter.resetClock(); }

void ExplosionEffect::burst(int count)
{
    // EmitOnly keeps an already set lastTime, so the next draw still advances older particles by
    // their whole interval.
    emitter.step(gameclock::now(), StepMode::EmitOnly, static_cast<float>(count));
}
