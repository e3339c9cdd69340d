// Effect: the settings and the start procedure every effect shares.
#include "particles/Effect.h"

#include "base/Constants.h"

Effect::Effect()
{
    emitter.loadTexture(constants::FlarePath);
    emitter.setAlpha(1.0f, 0.0f);
    emitter.setAttract(false);
}

bool Effect::isFinished() const { return emitter.aliveCount() == 0; }

Vec3 Effect::origin() const { return emitter.position; }

void Effect::setOrigin(const Vec3& point)
{
    emitter.position = point;
    emitter.previousPosition = point;
}

void Effect::restartInPlace()
{
    emitter.resetClock();
    emitter.setStopped(false);
    emitter.stopAfter(duration);
}
