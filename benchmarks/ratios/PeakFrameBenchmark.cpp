// The game's busiest frame against the ceiling of this rasteriser. The five effects with the
// game's presets are driven through the frames a player produces at 60 frames a second (F1 to F5
// pressed, F3 held with the keyboard's auto-repeat) and stopped at the frame with the most live
// particles. That frame is then drawn again and again, alternately by the game's own render (one
// emitter after another, immediate mode, a sprite upload per emitter) and by CeilingDrawing (the
// same squares, one upload and one vertex-array call), so that both variants see the same
// particles and the same machine. Each variant is timed up to the return of its calls (what the
// CPU spends submitting) and up to glFinish (the frame, rasterisation included).
#include "benchmarks/ratios/CeilingDrawing.h"

#include "base/Constants.h"
#include "base/Random.h"
#include "benchmarks/FreshEffects.h"
#include "benchmarks/PeakTimeline.h"
#include "benchmarks/ratios/FramePicture.h"
#include "benchmarks/ratios/FrameTimes.h"
#include "benchmarks/ratios/GameView.h"
#include "platform/headless/EglContext.h"
#include "platform/headless/HeadlessControl.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace peaktimeline;

constexpr const char* Sprite = VANTREL_DATA "/flare.tga";

// The value below which the given fraction of values lies (values sorted in place).
double quantile(std::vector<double>& values, double fraction)
{
    std::sort(values.begin(), values.end());
    if (values.empty()) {
        return 0.0;
    }
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

class PeakFrame : public benchmark::Fixture {
public:
    void SetUp(benchmark::State& state) override
    {
        gl = std::make_unique<EglContext>(constants::WindowWidth, constants::WindowHeight);
        if (!gl->ok()) {
            state.SkipWithError(gl->error());
            return;
        }
        setGameView();
        gamerandom::seed(Seed);
        ceiling = std::make_unique<CeilingDrawing>();
        effects = makeGameEffects();
        for (auto& effect : effects) {
            effect->emitter.loadTexture(Sprite);
            emitters.push_back(&effect->emitter);
        }
        peak = playUntilThePeak();
        headless::setMilliseconds(0);
    }

    void TearDown(benchmark::State& /*state*/) override
    {
        emitters.clear();
        for (auto& effect : effects) {
            effect.reset();
        }
        ceiling.reset();
        gl.reset();
    }

protected:
    // When the peak frame came and how many particles it drew.
    struct Peak {
        double seconds = 0.0;
        std::size_t particles = 0;
    };
    using Pools = std::vector<std::array<Particle, ParticleEmitter::MaxParticles>>;  // one per effect

    static void startFrame()
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        lookThroughCamera();
    }

    // Plays the timeline frame by frame, each frame's key-downs handled before it is drawn as the
    // game's loop does, and leaves the pools as the frame with the most live particles drew them.
    // The frames are drawn into one pixel only: what the particles do does not depend on their
    // pixels, and filling a whole timeline would make every run of the benchmark long.
    Peak playUntilThePeak()
    {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);
        const std::vector<KeyDown> keys = playerTimeline();
        Peak best;
        auto bestPools = std::make_unique<Pools>(effects.size());
        std::size_t next = 0;
        for (double now = FirstKeySeconds - FrameSeconds * 4; now < TimelineSeconds; now += FrameSeconds) {
            headless::setMilliseconds(static_cast<std::uint32_t>(std::lround(now * 1000.0)));
            for (; next < keys.size() && keys[next].seconds <= now; ++next) {
                pressKey(effects, keys[next].key);
            }
            startFrame();
            for (auto& effect : effects) {
                effect->draw();
            }
            std::size_t live = 0;
            for (const ParticleEmitter* emitter : emitters) {
                live += liveSlots(*emitter);
            }
            if (live > best.particles) {
                best = {now, live};
                for (std::size_t i = 0; i < effects.size(); ++i) {
                    (*bestPools)[i] = emitters[i]->particles;
                }
            }
        }
        for (std::size_t i = 0; i < effects.size(); ++i) {
            effects[i]->emitter.particles = (*bestPools)[i];
        }
        glFinish();
        glDisable(GL_SCISSOR_TEST);
        return best;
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

    std::unique_ptr<EglContext> gl;
    std::vector<std::unique_ptr<Effect>> effects;
    std::vector<const ParticleEmitter*> emitters;
    std::unique_ptr<CeilingDrawing> ceiling;
    Peak peak;
};

BENCHMARK_DEFINE_F(PeakFrame, GameAgainstCeiling)(benchmark::State& state)
{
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
    std::vector<double> ratios(project.frame.size());
    for (std::size_t i = 0; i < ratios.size(); ++i) {
        ratios[i] = project.frame[i] / best.frame[i];
    }
    state.counters["game_ms"] = quantile(project.frame, 0.5);
    state.counters["ceiling_ms"] = quantile(best.frame, 0.5);
    state.counters["game_submit_ms"] = quantile(project.submit, 0.5);
    state.counters["ceiling_submit_ms"] = quantile(best.submit, 0.5);
    state.counters["ratio_p10"] = quantile(ratios, 0.1);
    state.counters["ratio"] = quantile(ratios, 0.5);
    state.counters["ratio_p90"] = quantile(ratios, 0.9);
    state.counters["game_fps"] = 1e3 / state.counters["game_ms"];
}
BENCHMARK_REGISTER_F(PeakFrame, GameAgainstCeiling)->MinTime(5.0)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
