// What immediate mode costs, on a worst case no frame of the game shows: the effects of the table
// with every pool full (2000 live particles each) frozen where they were born, on the 800 x 600
// offscreen context (a third of all fill lands in one tile that one rasteriser thread shades),
// drawn by the game's render (one strip per particle) against the same squares drawn with one
// vertex-array call per emitter. Both
// variants run alternately in the same iterations; each is timed up to the return of its calls
// (what the CPU spends submitting) and up to glFinish (the frame, rasterisation included).
// Argument 0 draws the squares at the game's sizes, where filling them dominates on a software
// rasteriser; argument 1 shrinks every square below a pixel, which leaves the cost per vertex.
#include "benchmarks/ratios/VertexArrayDrawing.h"

#include "benchmarks/FullPool.h"
#include "benchmarks/StageFixture.h"
#include "benchmarks/ratios/FramePicture.h"
#include "benchmarks/ratios/FrameTimes.h"
#include "benchmarks/ratios/PairedRatios.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr float SubPixelSize = 0.001f;  // world units: far below a pixel at the camera's distance

// The effects with the game's presets, each pool full, frozen where the effects stand, on
// the game's view.
class FrozenPileWorstCase : public StageFixture {
protected:
    void prepare(benchmark::State& state) override
    {
        fullpool::fillEvery(effects, 1.0f);
        if (state.range(0) == 1) {
            for (auto& effect : effects) {
                for (Particle& slot : effect->emitter.particles) {
                    slot.size = SubPixelSize;
                }
            }
        }
    }

    void immediateFrame()
    {
        startFrame();
        for (auto& effect : effects) {
            effect->emitter.render();
        }
    }

    void arrayFrame()
    {
        startFrame();
        for (auto& effect : effects) {
            arrays.render(effect->emitter);
        }
    }

    // Pixels that differ between the two variants' pictures of the same frame.
    std::int64_t differingPixels()
    {
        immediateFrame();
        const std::vector<std::uint8_t> immediate = framepicture::read();
        arrayFrame();
        return framepicture::differingPixels(immediate, framepicture::read());
    }

    VertexArrayDrawing arrays;
};

BENCHMARK_DEFINE_F(FrozenPileWorstCase, ImmediateAgainstVertexArrays)(benchmark::State& state)
{
    if (!ready()) {
        return;  // skipped by SetUp, which said why
    }
    const std::int64_t differing = differingPixels();
    if (differing != 0) {
        state.SkipWithError("the vertex-array picture is not the game's");
        state.counters["differing_pixels"] = static_cast<double>(differing);
        return;
    }
    VariantTimes immediate;
    VariantTimes array;
    const std::int64_t runs = timeAlternately(
        state, [this] { immediateFrame(); }, immediate, [this] { arrayFrame(); }, array);
    const double count = static_cast<double>(runs);
    state.counters["immediate_submit_ms"] = immediate.submitTotal() / count;
    state.counters["arrays_submit_ms"] = array.submitTotal() / count;
    pairedratios::report(state, "submit_immediate_per_arrays", immediate.submit, array.submit);
    state.counters["immediate_frame_ms"] = immediate.frameTotal() / count;
    state.counters["arrays_frame_ms"] = array.frameTotal() / count;
    pairedratios::report(state, "frame_immediate_per_arrays", immediate.frame, array.frame);
    state.counters["immediate_fps"] = count * 1e3 / immediate.frameTotal();
}
BENCHMARK_REGISTER_F(FrozenPileWorstCase, ImmediateAgainstVertexArrays)
    ->ArgName("subpixel")
    ->Arg(0)
    ->Arg(1)
    ->MinTime(3.0)
    ->UseRealTime()  // the frame's time is the rasteriser's threads': this thread mostly waits in glFinish
    ->Unit(benchmark::kMillisecond);

} // namespace
