// FireballEffect: its preset and its per-frame and start operations.
#include "particles/FireballEffect.h"

#include "base/Clock.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The whole number of particles per second in rate. A negative or NaN rate gives 0 and a rate
// beyond the unsigned range its largest value, where a plain conversion would be undefined.
std::uint32_t wholeRate(float rate)
{
    constexpr auto largest = std::numeric_limits<std::uint32_t>::max();
    if (!(rate > 0.0f)) {
        return 0;
    }
    if (rate >= static_cast<float>(largest)) {
        return largest;
    }
    return static_cast<std::uint32_t>(std::trunc(rate));
}

} // namespace

FireballEffect::FireballEffect(float sx, float sy, float sz, float tx, float ty, float tz, float travelSeconds,
                               float rate, float r0, float g0, float b0, float r1, float g1, float b1)
{
    emitter.setPosition(sx, sy, sz);
    emitter.setColors(r0, g0, b0, r1, g1, b1);
    emitter.setDirection(0.0f, 0.0f, 0.0f);
    emitter.setSpeed(5.0f);
    emitter.setSpread(0.0f);
    emitter.setGravity(0.0f, 10.0f, 0.0f);
    emitter.setLife(0.3f);
    emitter.setRate(wholeRate(rate));
    emitter.setSize(1.0f, 0.5f);
    emitter.setJitter(-75, 75, 200.0f);
    emitter.setStopped(true);
    emitter.setVelocity((tx - sx) / travelSeconds, (ty - sy) / travelSeconds, (tz - sz) / travelSeconds);
    duration = travelSeconds;
}

void FireballEffect::draw()
{
    emitter.step(gameclock::now(), StepMode::UpdateAndEmit, 0.0f);
    emitter.render();
}

void FireballEffect::trigger()
{
    restartInPlace();
    emitter.setPosition(launch[0], launch[1], launch[2]);
}

Vec3 FireballEffect::origin() const { return launch; }

void FireballEffect::setOrigin(const Vec3& point)
{
    launch = point;
    Effect::setOrigin(point);
}
