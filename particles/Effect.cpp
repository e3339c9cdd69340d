// Effect: the frame's drawing, the origin and the start procedure every effect shares.
#include "particles/Effect.h"

#include "base/Clock.h"

Effect::Effect() = default;

void Effect::draw()
{
    advance(gameclock::now());
    emitter.render();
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
