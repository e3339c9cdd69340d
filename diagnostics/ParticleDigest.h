// Digests of the particle state, so that a replay can tell bit for bit whether it drew what the
// recorded session drew.
#pragma once

#include <cstdint>
#include <vector>

class ParticleEmitter;

// One digest per effect, in the order of particles/EffectTable.
using EffectDigests = std::vector<std::uint64_t>;

// A 64-bit FNV-1a digest of every numeric field of the emitter and of all its slots, free ones
// included; the sprite and the slots' links back to the emitter are left out.
std::uint64_t digestEmitter(const ParticleEmitter& emitter);

// The digests of the effects' emitters as they are now, in the order of the effect table.
EffectDigests digestEffects();
