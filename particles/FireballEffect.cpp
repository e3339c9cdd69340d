// FireballEffect: its per-frame and start operations.
#include "particles/FireballEffect.h"

#include "base/Clock.h"

FireballEffect::FireballEffect(const EffectPreset& preset)
{
    givePreset(*this, preset);
    emitter.setStopped(true);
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
