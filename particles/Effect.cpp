// Effect: the settings and the start procedure every effect shares.
#include "particles/Effect.h"

Effect::Effect() = default;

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
