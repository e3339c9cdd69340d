// The five effects with the game's presets, made afresh so that every benchmark repetition starts
// from the same state (the game's globals keep theirs for the whole run).
#pragma once

#include "particles/Effect.h"
#include "particles/ExplosionEffect.h"
#include "particles/FireballEffect.h"
#include "particles/FlameEffect.h"
#include "particles/SparkleEffect.h"

#include <array>
#include <memory>

// Flame, explosion, spark trail, fireball and aura: the order the frame draws them in.
inline std::array<std::unique_ptr<Effect>, 5> makeFiveEffects()
{
    return {
        std::make_unique<FlameEffect>(3.0f, 0.0f, 0.0f, 300, 2.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.55f, 0.1f),
        std::make_unique<ExplosionEffect>(0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.55f, 0.1f),
        std::make_unique<SparkleEffect>(0.0f, 0.0f, 0.0f, 2.0f, 2.0f, 0.0f, 0.7f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f),
        std::make_unique<FireballEffect>(0.0f, 0.0f, 0.0f, -10.0f, 0.0f, 0.0f, 0.5f, 600.0f, 1.0f, 0.0f, 0.0f, 1.0f,
                                         0.55f, 0.1f),
        std::make_unique<SparkleEffect>(0.0f, 0.0f, 0.0f, 3.0f, 0.0f, 1.0f, 0.0f, 0.1f, 1.0f, 0.1f),
    };
}
