// BusiestFrame: a timeline of key-downs played over the effects of the table frame by frame, as
// the game's loop plays it, and the frame of it with the most live particles. The native peak
// benchmark and the browser's measuring page both play it, each on its back end's driven clock.
#pragma once

#include "base/Constants.h"
#include "base/Random.h"
#include "benchmarks/FreshEffects.h"
#include "benchmarks/PeakTimeline.h"
#include "benchmarks/ratios/GameView.h"

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace peaktimeline {

// Every effect's pool, in makeGameEffects' order.
using Pools = std::vector<std::array<Particle, ParticleEmitter::MaxParticles>>;

struct BusiestFrame {
    double seconds = 0.0;          // game time of the frame
    std::size_t particles = 0;     // live slots it drew
    std::unique_ptr<Pools> pools;  // as that frame drew them, one per effect
};

// Plays keys over effects from the timeline's seed, one frame every FrameSeconds from just before
// the first key to the timeline's end, each frame's key-downs handled before it is drawn as the
// game's key handling does, and returns the frame with the most live particles (with no keys, the
// last frame: the stage as it stands when nothing plays). setMilliseconds drives the back end's
// clock; endFrame, when not null, ends each frame as the back end's loop does. The frames are drawn
// into one pixel, since what the particles do does not depend on their pixels; the window's
// viewport is put back after.
inline BusiestFrame playToBusiestFrame(GameEffects& effects, const std::vector<KeyDown>& keys,
                                       void (*setMilliseconds)(std::uint32_t), void (*endFrame)())
{
    gamerandom::seed(Seed);
    glViewport(0, 0, 1, 1);
    BusiestFrame busiest;
    busiest.pools = std::make_unique<Pools>(effects.size());
    std::size_t next = 0;
    for (double now = FirstKeySeconds - FrameSeconds * 4; now < TimelineSeconds; now += FrameSeconds) {
        setMilliseconds(static_cast<std::uint32_t>(std::lround(now * 1000.0)));
        for (; next < keys.size() && keys[next].seconds <= now; ++next) {
            pressKey(effects, keys[next].key);
        }
        startFrame();
        std::size_t live = 0;
        for (auto& effect : effects) {
            effect->draw();
            live += liveSlots(effect->emitter);
        }
        if (endFrame != nullptr) {
            endFrame();
        }
        if (live > busiest.particles || keys.empty()) {
            busiest.seconds = now;
            busiest.particles = live;
            for (std::size_t i = 0; i < effects.size(); ++i) {
                (*busiest.pools)[i] = effects[i]->emitter.particles;
            }
        }
    }
    glViewport(0, 0, constants::WindowWidth, constants::WindowHeight);
    return busiest;
}

} // namespace peaktimeline
