// The five effects. They are defined here together so that they are built before the entry point
// in this order (F1, F3, F2, F4, F5), which is also the order every frame draws them in. Their
// settings are particles/EffectPresets.h's.
#include "particles/Effects.h"

#include "particles/EffectPresets.h"

FlameEffect flameEffect = flamePreset();
ExplosionEffect explosionEffect = explosionPreset();
SparkleEffect sparkTrailEffect = sparkTrailPreset();
FireballEffect fireballEffect = fireballPreset();
SparkleEffect auraEffect = auraPreset();
