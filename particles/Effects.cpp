// The five effects. They are defined here together so that they are built before the entry point
// in this order (F1, F3, F2, F4, F5), which is also the order every frame draws them in.
#include "particles/Effects.h"

// Red turning to orange at (3, 0, 0): 300 per second for 2 s.
FlameEffect flameEffect(3.0f, 0.0f, 0.0f, 300, 2.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.55f, 0.1f);

// Red turning to orange, from the origin in all directions.
ExplosionEffect explosionEffect(0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.55f, 0.1f);

// White, from the origin towards (2, 2, 0) in 0.7 s; each run carries on from the last.
SparkleEffect sparkTrailEffect(0.0f, 0.0f, 0.0f, 2.0f, 2.0f, 0.0f, 0.7f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);

// Red turning to orange, from the origin towards (-10, 0, 0) in 0.5 s at 600 per second.
FireballEffect fireballEffect(0.0f, 0.0f, 0.0f, -10.0f, 0.0f, 0.0f, 0.5f, 600.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.55f,
                              0.1f);

// Green turning to pale green at the origin, for 3 s per trigger.
SparkleEffect auraEffect(0.0f, 0.0f, 0.0f, 3.0f, 0.0f, 1.0f, 0.0f, 0.1f, 1.0f, 0.1f);
