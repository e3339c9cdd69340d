// The five effects of the battle stage, named after their look; F1..F5 act on them.
#pragma once

#include "particles/ExplosionEffect.h"
#include "particles/FireballEffect.h"
#include "particles/FlameEffect.h"
#include "particles/SparkleEffect.h"

extern FlameEffect flameEffect;          // F1
extern ExplosionEffect explosionEffect;  // F3
extern SparkleEffect sparkTrailEffect;   // F2
extern FireballEffect fireballEffect;    // F4
extern SparkleEffect auraEffect;         // F5
