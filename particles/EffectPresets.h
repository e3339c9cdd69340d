// The game's effects as their presets make them, in one place: particles/EffectTable.cpp builds
// the game's from them, and whatever needs an effect like the game's (the benchmarks, the tests)
// makes a fresh one from them. Each function returns a new effect of its class, built in place
// (the effects can be neither copied nor moved) with its settings from
// particles/EffectPresetValues.h, which the presetcode tool writes.
#pragma once

#include "particles/EffectPresetValues.h"
#include "particles/ExplosionEffect.h"
#include "particles/FireballEffect.h"
#include "particles/FlameEffect.h"
#include "particles/SparkleEffect.h"

#include <memory>

// F1: a standing flame.
inline FlameEffect flamePreset() { return FlameEffect(presetvalues::flame); }

// F3: bursts in all directions.
inline ExplosionEffect explosionPreset() { return ExplosionEffect(presetvalues::explosion); }

// F2: sparks flying along; each run carries on from the last.
inline SparkleEffect sparkTrailPreset() { return SparkleEffect(presetvalues::sparkTrail); }

// F4: a flame flying from its launch point.
inline FireballEffect fireballPreset() { return FireballEffect(presetvalues::fireball); }

// F5: sparks standing in one place.
inline SparkleEffect auraPreset() { return SparkleEffect(presetvalues::aura); }

// One of the presets above made on the heap: freshEffect(flamePreset).
template <class EffectType>
std::unique_ptr<EffectType> freshEffect(EffectType (*preset)())
{
    return std::unique_ptr<EffectType>(new EffectType(preset()));
}
