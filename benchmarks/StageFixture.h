// StageFixture: the set-up the frame benchmarks share: a window-sized offscreen context with the
// game's view, and the effects of the table with the game's presets, each with the game's sprite
// read from the data folder. A benchmark's own fixture adds its set-up in prepare, and its body
// checks ready() first.
#pragma once

#include "base/Constants.h"
#include "benchmarks/FreshEffects.h"
#include "benchmarks/ratios/GameView.h"
#include "platform/headless/EglContext.h"

#include <benchmark/benchmark.h>

#include <memory>

class StageFixture : public benchmark::Fixture {
public:
    // Without an offscreen context the run is skipped with the context's error: no effect is made
    // and prepare is not called.
    void SetUp(benchmark::State& state) final
    {
        gl = std::make_unique<EglContext>(constants::WindowWidth, constants::WindowHeight);
        if (!gl->ok()) {
            state.SkipWithError(gl->error());
            return;
        }
        setGameView();
        effects = makeGameEffects();
        for (auto& effect : effects) {
            effect->emitter.loadTexture(Sprite);
        }
        prepare(state);
    }

    // The effects go first: each deletes its texture while the context is still current.
    void TearDown(benchmark::State& /*state*/) override
    {
        for (auto& effect : effects) {
            effect.reset();
        }
        gl.reset();
    }

protected:
    // What the benchmark sets up on the stage before it runs: the context is current and the
    // effects are made.
    virtual void prepare(benchmark::State& /*state*/) {}

    static constexpr const char* Sprite = VANTREL_DATA "/flare.tga";

    // True once SetUp made the context and the effects.
    bool ready() const { return gl != nullptr && gl->ok(); }

    std::unique_ptr<EglContext> gl;
    GameEffects effects;
};
