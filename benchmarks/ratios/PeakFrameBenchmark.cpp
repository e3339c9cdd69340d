// The game's busiest frame against the ceiling of this rasteriser. The effects of the table with
// the game's presets are driven through the frames a player produces at 60 frames a second (each
// effect's key pressed, the explosion's held with the keyboard's auto-repeat) and stopped at the
// frame with the most live particles. That frame is then drawn again and again, alternately by
// the game's own render (one emitter after another, immediate mode, a sprite upload per emitter)
// and by CeilingDrawing (the same squares, one upload and one vertex-array call), so that both
// variants see the same particles and the same machine. Each variant is timed up to the return of
// its calls (what the CPU spends submitting) and up to glFinish (the frame, rasterisation
// included).
#include "benchmarks/ratios/CeilingDrawing.h"

#include "benchmarks/BusiestFrame.h"
#include "benchmarks/StageFixture.h"
#include "benchmarks/ratios/FramePicture.h"
#include "benchmarks/ratios/FrameTimes.h"
#include "benchmarks/ratios/PairedRatios.h"
#include "platform/headless/HeadlessControl.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace peaktimeline;

class PeakFrame : public StageFixture {
public:
    void TearDown(benchmark::State& state) override
    {
        emitters.clear();
        ceiling.reset();
        StageFixture::TearDown(state);
    }

protected:
    // Leaves the pools as the busiest frame of the player's timeline drew them, for every run.
    void prepare(benchmark::State& /*state*/) override
    {
        ceiling = std::make_unique<CeilingDrawing>();
        for (auto& effect : effects) {
            emitters.push_back(&effect->emitter);
        }
        peak = playToBusiestFrame(effects, playerTimeline(), headless::setMilliseconds, nullptr);
        for (std::size_t i = 0; i < effects.size(); ++i) {
            effects[i]->emitter.particles = (*peak.pools)[i];
        }
        glFinish();
        headless::setMilliseconds(0);
    }

    void projectFrame()
    {
        startFrame();
        for (auto& effect : effects) {
            effect->emitter.render();
        }
    }

    void ceilingFrame()
    {
        startFrame();
        ceiling->render(emitters);
    }

    // Pixels that differ between the two variants' pictures of the peak frame.
    std::int64_t differingPixels()
    {
        projectFrame();
        const std::vector<std::uint8_t> project = framepicture::read();
        ceilingFrame();
        return framepicture::differingPixels(project, framepicture::read());
    }

    std::vector<const ParticleEmitter*> emitters;
    std::unique_ptr<CeilingDrawing> ceiling;
    BusiestFrame peak;  // its pools are the ones drawn
};

BENCHMARK_DEFINE_F(PeakFrame, GameAgainstCeiling)(benchmark::State& state)
{
    if (!ready()) {
        return;  // skipped by SetUp, which said why
    }
    const std::int64_t differing = differingPixels();
    state.counters["live_particles"] = static_cast<double>(peak.particles);
    state.counters["peak_at_s"] = peak.seconds;
    if (differing != 0) {
        state.counters["differing_pixels"] = static_cast<double>(differing);
        state.SkipWithError("the ceiling's picture is not the game's");
        return;
    }
    VariantTimes project;
    VariantTimes best;
    timeAlternately(state, [this] { projectFrame(); }, project, [this] { ceilingFrame(); }, best);
    using pairedratios::quantile;
    state.counters["game_ms"] = quantile(project.frame, 0.5);
    state.counters["ceiling_ms"] = quantile(best.frame, 0.5);
    state.counters["game_submit_ms"] = quantile(project.submit, 0.5);
    state.counters["ceiling_submit_ms"] = quantile(best.submit, 0.5);
    pairedratios::report(state, "ratio", project.frame, best.frame);
    state.counters["game_fps"] = 1e3 / state.counters["game_ms"];
}
BENCHMARK_REGISTER_F(PeakFrame, GameAgainstCeiling)->MinTime(5.0)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
