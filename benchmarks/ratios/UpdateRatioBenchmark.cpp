// How close the emitter's update pass is to its limit: ParticleEmitter::step in UpdateOnly over
// the flame's pool, 2000 live particles, against a bare loop over the same slots that does only
// the arithmetic of Particle::update (the same ageing, retiring test, motion, gravity, colour,
// alpha and size).
#include "benchmarks/ratios/PairTimer.h"

#include "benchmarks/FullPool.h"
#include "particles/ParticleEmitter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;  // interval of every pass

// The update of every live slot written out with the emitter's gravity read once; the game's
// emitters never attract, so the pull is left out as the real pass skips it.
std::uint32_t bareUpdate(std::array<Particle, ParticleEmitter::MaxParticles>& slots, const Vec3& gravity, float dt)
{
    std::uint32_t alive = 0;
    for (Particle& p : slots) {
        if (p.age < 0.0f) {
            continue;
        }
        p.age += dt;
        if (!(p.age < p.life)) {
            p.age = -1.0f;
            continue;
        }
        for (int axis = 0; axis < 3; ++axis) {
            p.position[axis] += dt * p.velocity[axis];
            p.velocity[axis] += dt * gravity[axis];
            p.color[axis] += dt * p.colorRate[axis];
        }
        p.alpha += dt * p.alphaRate;
        p.size += dt * p.sizeRate;
        p.color[3] = p.alpha;
        ++alive;
    }
    return alive;
}

void UpdatePassAgainstBareLoop(benchmark::State& state)
{
    float now = 1.0f;  // seconds
    const std::unique_ptr<FlameEffect> flame = fullpool::fullFlame(now);
    ParticleEmitter* const emitter = &flame->emitter;
    if (emitter->aliveCount() != ParticleEmitter::MaxParticles) {
        state.SkipWithError("the emitter did not fill its pool");
        return;
    }
    PairTimer timer;
    std::uint32_t bareAlive = 0;
    for (auto _ : state) {
        timer.run(
            [&] {
                now += FrameSeconds;
                emitter->step(now, StepMode::UpdateOnly, 0.0f);
            },
            [&] { bareAlive = bareUpdate(emitter->particles, emitter->gravity, FrameSeconds); });
        benchmark::DoNotOptimize(bareAlive);
        benchmark::DoNotOptimize(emitter->alive);
    }
    if (bareAlive != ParticleEmitter::MaxParticles || emitter->aliveCount() != ParticleEmitter::MaxParticles) {
        state.SkipWithError("particles retired during the benchmark");
        return;
    }
    timer.report(state, "emitter", "bare", "emitter_per_bare");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * ParticleEmitter::MaxParticles);
}
BENCHMARK(UpdatePassAgainstBareLoop)->MinTime(2.0);

} // namespace
