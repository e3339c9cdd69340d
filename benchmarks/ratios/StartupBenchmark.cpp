// Start-up to the first frame, on the offscreen back end: the five effects built (each loading
// "flare.tga"), the context made, the game prepared (scene, random seed, battle set-up with its
// data files and fonts) and the first frame rendered and presented. Every run happens in a
// fresh child process, so the lazy catalogs and the GL driver start from nothing as they do in
// the program; the process's own launch and library loading are not in the figure. Reported
// with the share of each step, which a noisy machine changes far less than the total.
#include "base/Shell.h"
#include "base/Platform.h"
#include "app/Scene.h"
#include "base/Constants.h"
#include "benchmarks/FreshEffects.h"
#include "particles/EffectTable.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>

namespace {

constexpr std::uint32_t Seed = 1;
constexpr int SteadyFrames = 10;  // frames after the first, for the cost of an idle frame

// Seconds each step took in one child.
struct StartupSteps {
    double effects = 0.0;
    double context = 0.0;
    double prepare = 0.0;
    double firstFrame = 0.0;
    double idleFrame = 0.0;  // mean of the frames after the first
    bool ok = false;
};

using Clock = std::chrono::steady_clock;

double since(Clock::time_point& mark)
{
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - mark).count();
    mark = now;
    return seconds;
}

// One start-up, in the child. The frame draws the program's global effects, which were built
// in the parent before the data folder was the working directory, so they load their sprite
// again (untimed) to draw what the program draws.
StartupSteps startUp()
{
    StartupSteps steps;
    if (chdir(VANTREL_DATA) != 0) {
        return steps;
    }
    for (const EffectRow& row : EffectTable::rows()) {
        row.effect.emitter.loadTexture(constants::FlarePath);
    }
    Clock::time_point mark = Clock::now();
    const std::vector<std::unique_ptr<Effect>> effects = makeGameEffects();
    benchmark::DoNotOptimize(effects[0]->emitter.image.pixels.get());
    steps.effects = since(mark);
    if (!platform::createWindow(constants::WindowTitle, constants::WindowWidth, constants::WindowHeight,
                                constants::WindowBits, false)) {
        return steps;
    }
    steps.context = since(mark);
    prepareGame(false, Seed);
    steps.prepare = since(mark);
    renderFrame();
    steps.firstFrame = since(mark);
    for (int frame = 0; frame < SteadyFrames; ++frame) {
        renderFrame();
    }
    steps.idleFrame = since(mark) / SteadyFrames;
    steps.ok = true;
    return steps;
}

// Runs one start-up in a child process and returns what it measured.
StartupSteps startUpInChild()
{
    int channel[2];
    if (pipe(channel) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const StartupSteps steps = startUp();
        const bool written = write(channel[1], &steps, sizeof steps) == static_cast<ssize_t>(sizeof steps);
        // No teardown: the figure ends with the first frames, and exit handlers belong to the parent.
        _exit(written ? 0 : 1);
    }
    close(channel[1]);
    StartupSteps steps;
    if (child < 0 || read(channel[0], &steps, sizeof steps) != static_cast<ssize_t>(sizeof steps)) {
        steps = {};
    }
    close(channel[0]);
    if (child > 0) {
        int status = 0;
        waitpid(child, &status, 0);
    }
    return steps;
}

void StartupToFirstFrame(benchmark::State& state)
{
    StartupSteps sum;
    std::int64_t runs = 0;
    for (auto _ : state) {
        const StartupSteps steps = startUpInChild();
        if (!steps.ok) {
            state.SkipWithError("a start-up failed (no offscreen context, or no data folder)");
            return;
        }
        const double total = steps.effects + steps.context + steps.prepare + steps.firstFrame;
        state.SetIterationTime(total);
        sum.effects += steps.effects;
        sum.context += steps.context;
        sum.prepare += steps.prepare;
        sum.firstFrame += steps.firstFrame;
        sum.idleFrame += steps.idleFrame;
        ++runs;
    }
    const double total = sum.effects + sum.context + sum.prepare + sum.firstFrame;
    state.counters["total_ms"] = total / static_cast<double>(runs) * 1e3;
    state.counters["effects_share"] = sum.effects / total;
    state.counters["context_share"] = sum.context / total;
    state.counters["prepare_share"] = sum.prepare / total;
    state.counters["first_frame_share"] = sum.firstFrame / total;
    state.counters["idle_frames_per_start"] = total / sum.idleFrame;
}
BENCHMARK(StartupToFirstFrame)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
