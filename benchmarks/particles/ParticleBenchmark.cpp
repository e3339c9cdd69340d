// What the particles cost: the update pass per particle, and a worst case no frame of the game
// shows: the effects of the table with every pool full (2000 live particles each) frozen where
// they were born, at 800 x 600, split into its update and its drawing. The game's busiest real frame is
// measured by ratio_benchmarks' PeakFrame.
#include "benchmarks/FullPool.h"
#include "benchmarks/StageFixture.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;

void UpdatePass(benchmark::State& state)
{
    float now = 1.0f;  // seconds
    const std::unique_ptr<FlameEffect> flame = fullpool::fullFlame(now);
    ParticleEmitter& emitter = flame->emitter;
    for (auto _ : state) {
        now += FrameSeconds;
        emitter.step(now, StepMode::UpdateOnly, 0.0f);
        benchmark::DoNotOptimize(emitter.alive);
    }
    // Seconds per particle, printed with an SI prefix (n = nanoseconds).
    state.counters["per_particle"] = benchmark::Counter(
        static_cast<double>(ParticleEmitter::MaxParticles),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * ParticleEmitter::MaxParticles);
}
BENCHMARK(UpdatePass);

// The effects as the game builds them, their pools full, drawn through the game's view.
// Drawing is bound by filling the squares, so the whole-frame benchmark keeps the clock still:
// moving, the explosion's particles would leave the view and the frame would get cheaper with
// every iteration. The update pass costs the same for any interval.
class FrozenPileWorstCase : public StageFixture {
protected:
    void prepare(benchmark::State& /*state*/) override { fullpool::fillEvery(effects, now); }

    // What the frame's draws do before drawing, each effect its own way, dt seconds after the
    // last. The pools stay full: no particle retires and no slot frees.
    void update(float dt)
    {
        now += dt;
        for (auto& effect : effects) {
            effect->advance(now);
        }
    }

    // Clears, looks from the camera, renders the effects and waits for the GL to finish them.
    void drawing()
    {
        startFrame();
        for (auto& effect : effects) {
            effect->emitter.render();
        }
        glFinish();
    }

    float now = 1.0f;  // seconds
};

BENCHMARK_F(FrozenPileWorstCase, Update)(benchmark::State& state)
{
    for (auto _ : state) {
        update(FrameSeconds);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * effects.size()) *
                            ParticleEmitter::MaxParticles);
}

BENCHMARK_F(FrozenPileWorstCase, Drawing)(benchmark::State& state)
{
    for (auto _ : state) {
        drawing();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * effects.size()) *
                            ParticleEmitter::MaxParticles);
}

BENCHMARK_F(FrozenPileWorstCase, Whole)(benchmark::State& state)
{
    for (auto _ : state) {
        update(0.0f);
        drawing();
    }
}

} // namespace
