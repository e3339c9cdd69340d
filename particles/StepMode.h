// What one ParticleEmitter::step does: emit, update, or both.
#pragma once

enum class StepMode {
    EmitOnly = 0,       // spawn only; no particle is aged or moved and the clock is kept
    UpdateOnly = 1,     // age and move the live particles; nothing is spawned
    UpdateAndEmit = 2,  // the update pass, then the emission
};
