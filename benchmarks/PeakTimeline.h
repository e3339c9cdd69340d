// The player's session whose busiest frame the peak benchmarks draw, natively and in the browser:
// the effects' keys pressed 0.1 s apart at 60 frames a second, then the explosion's held with the
// keyboard's auto-repeat.
#pragma once

#include "base/Platform.h"
#include "particles/EffectTable.h"
#include "particles/Particle.h"
#include "particles/ParticleEmitter.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace peaktimeline {

inline constexpr double FrameSeconds = 1.0 / 60.0;
inline constexpr double FirstKeySeconds = 1.0;      // game time of the first key press
inline constexpr double KeyGapSeconds = 0.1;        // between the presses of the effects' keys
inline constexpr double RepeatDelaySeconds = 0.66;  // held key to its first repeat (X server default)
inline constexpr double RepeatGapSeconds = 0.04;    // between repeats: 25 a second (X server default)
inline constexpr double TimelineSeconds = 4.0;      // game time the timeline runs
inline constexpr std::uint32_t Seed = 1;            // of the game's random sequence at the start

// One key-down of the timeline: the game time (seconds) and the key.
struct KeyDown {
    double seconds;
    Key key;
};

// The effects' keys in turn, in key order, then the repeats of the held explosion key until the
// timeline ends, in order.
inline std::vector<KeyDown> playerTimeline()
{
    std::vector<Key> order;
    for (const EffectRow& row : EffectTable::rows()) {
        order.push_back(row.key);
    }
    std::sort(order.begin(), order.end());
    std::vector<KeyDown> keys;
    const Key heldKey = EffectTable::named("explosion")->key;
    double held = FirstKeySeconds;
    for (std::size_t i = 0; i < order.size(); ++i) {
        keys.push_back({FirstKeySeconds + KeyGapSeconds * static_cast<double>(i), order[i]});
        if (order[i] == heldKey) {
            held = keys.back().seconds;
        }
    }
    for (double at = held + RepeatDelaySeconds; at < TimelineSeconds; at += RepeatGapSeconds) {
        keys.push_back({at, heldKey});
    }
    std::sort(keys.begin(), keys.end(), [](const KeyDown& a, const KeyDown& b) { return a.seconds < b.seconds; });
    return keys;
}

// Slots drawn by the latest render: every slot not free.
inline std::size_t liveSlots(const ParticleEmitter& emitter)
{
    return static_cast<std::size_t>(std::count_if(emitter.particles.begin(), emitter.particles.end(),
                                                  [](const Particle& slot) { return slot.age >= 0.0f; }));
}

} // namespace peaktimeline
