// The settings of the game's effects, in one place: particles/EffectTable.cpp builds the game's
// from them, and whatever needs an effect like the game's (the benchmarks, the tests) makes a fresh
// one from them. Each function returns a new effect; it is built in place (the effects can be
// neither copied nor moved).
#pragma once

#include "particles/ExplosionEffect.h"
#include "particles/FireballEffect.h"
#include "particles/FlameEffect.h"
#include "particles/SparkleEffect.h"

#include <memory>

// F1: red turning to orange at (3, 0, 0), 300 per second for 2 s.
inline FlameEffect flamePreset()
{
    return FlameEffect(3.0f, 0.0f, 0.0f, 300, 2.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.55f, 0.1f);
}

// F3: red turning to orange, from the origin in all directions.
inline ExplosionEffect explosionPreset()
{
    return ExplosionEffect(0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.55f, 0.1f);
}

// F2: white, from the origin towards (2, 2, 0) in 0.7 s; each run carries on from the last.
inline SparkleEffect sparkTrailPreset()
{
    return SparkleEffect(0.0f, 0.0f, 0.0f, 2.0f, 2.0f, 0.0f, 0.7f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
}

// F4: red turning to orange, from the origin towards (-10, 0, 0) in 0.5 s at 600 per second.
inline FireballEffect fireballPreset()
{
    return FireballEffect(0.0f, 0.0f, 0.0f, -10.0f, 0.0f, 0.0f, 0.5f, 600.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.55f, 0.1f);
}

// F5: green turning to pale green at the origin, for 3 s per trigger.
inline SparkleEffect auraPreset()
{
    return SparkleEffect(0.0f, 0.0f, 0.0f, 3.0f, 0.0f, 1.0f, 0.0f, 0.1f, 1.0f, 0.1f);
}

// One of the presets above made on the heap: freshEffect(flamePreset).
template <class EffectType>
std::unique_ptr<EffectType> freshEffect(EffectType (*preset)())
{
    return std::unique_ptr<EffectType>(new EffectType(preset()));
}
