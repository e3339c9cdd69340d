// The five effects with the game's presets, made afresh so that every benchmark repetition starts
// from the same state (the game's globals keep theirs for the whole run).
#pragma once

#include "particles/Effect.h"
#include "particles/EffectPresets.h"

#include <array>
#include <memory>

// Flame, explosion, spark trail, fireball and aura: the order the frame draws them in.
inline std::array<std::unique_ptr<Effect>, 5> makeFiveEffects()
{
    return {freshEffect(flamePreset), freshEffect(explosionPreset), freshEffect(sparkTrailPreset),
            freshEffect(fireballPreset), freshEffect(auraPreset)};
}

// The five effects as makeFiveEffects returns them.
using FiveEffects = decltype(makeFiveEffects());
