// Particle::spawn and Particle::update: birth from the emitter's settings and the motion of one
// live particle. Every random draw goes through gamerandom in a fixed order, so a seeded
// generator gives the same particles on every platform.
#include "particles/Particle.h"

#include "base/Random.h"
#include "particles/ParticleEmitter.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr float Degree = std::numbers::pi_v<float> / 180.0f;  // radians
constexpr float FullTurn = 2.0f * std::numbers::pi_v<float>;  // radians
constexpr float AttractionStrength = 5.0f;                     // per second squared, per unit

// A factor in [-1, 1], triangular around 0: the first draw minus the second, over the range.
float randomFactor()
{
    const int first = gamerandom::next();
    const int second = gamerandom::next();
    return static_cast<float>(first - second) / static_cast<float>(gamerandom::Max);
}

// min + (draw mod (max - min + 1)) from one draw, the span taken in 64 bits so that the widest
// range does not overflow. C++'s modulo truncates, so a negative span (max more than one below
// min) still gives min up to min + |span| - 1; only a span of 0 (max = min - 1) has no modulo
// and gives min.
std::int64_t jitterDraw(std::int32_t min, std::int32_t max)
{
    const std::int64_t span = std::int64_t{max} - min + 1;
    const int draw = gamerandom::next();
    return span != 0 ? min + draw % span : min;
}

} // namespace

void Particle::spawn(ParticleEmitter& source)
{
    age = 0.0f;
    life = source.life;
    for (int channel = 0; channel < 3; ++channel) {
        color[channel] = source.colorStart[channel];
        colorRate[channel] = (source.colorEnd[channel] - source.colorStart[channel]) / life;
    }
    color[3] = 1.0f;
    alpha = source.alphaStart;
    alphaRate = (source.alphaEnd - source.alphaStart) / life;
    size = source.sizeStart;
    sizeRate = (source.sizeEnd - source.sizeStart) / life;

    // Spread along the way the emitter went since its last emission, then scattered.
    for (int axis = 0; axis < 3; ++axis) {
        const float way = source.position[axis] - source.previousPosition[axis];
        position[axis] = source.previousPosition[axis] + randomFactor() * way;
    }
    for (int axis = 0; axis < 3; ++axis) {
        const auto offset = static_cast<float>(jitterDraw(source.jitterMin, source.jitterMax));
        position[axis] += offset / source.jitterDivisor;
    }
    source.previousPosition = source.position;

    // A cone of half-angle spread around +x, each axis weighted by direction.
    const float azimuth = randomFactor() * FullTurn;
    const float polar = randomFactor() * source.spread * Degree;
    velocity = {std::cos(polar) * source.direction[0],
                std::sin(polar) * std::cos(azimuth) * source.direction[1],
                std::sin(polar) * std::sin(azimuth) * source.direction[2]};
    for (float& component : velocity) {
        component *= source.speed;
    }
    emitter = &source;
}

bool Particle::update(float dt)
{
    age += dt;
    if (!(age < life)) {
        age = FreeAge;
        return false;
    }
    for (int axis = 0; axis < 3; ++axis) {
        position[axis] += dt * velocity[axis];
    }
    for (int axis = 0; axis < 3; ++axis) {
        velocity[axis] += dt * emitter->gravity[axis];
    }
    if (emitter->attract) {
        for (int axis = 0; axis < 3; ++axis) {
            const float towards = emitter->position[axis] - position[axis];
            velocity[axis] += AttractionStrength * dt * towards;
        }
    }
    for (int channel = 0; channel < 3; ++channel) {
        color[channel] += dt * colorRate[channel];
    }
    alpha += dt * alphaRate;
    size += dt * sizeRate;
    color[3] = alpha;
    return true;
}
