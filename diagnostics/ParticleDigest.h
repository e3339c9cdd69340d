// Digests of the particle state, so that a replay can tell bit for bit whether it drew what the
// recorded session drew.
#pragma once

#include <array>
#include <cstdint>

class ParticleEmitter;

// One digest per effect, in key order: F1, F2, F3, F4, F5.
using EffectDigests = std::array<std::uint64_t, 5>;

// A 64-bit FNV-1a digest of every numeric field of the emitter and of all its slots, free ones
// included; the sprite and the slots' links back to the emitter are left out.
std::uint64_t digestEmitter(const ParticleEmitter& emitter);

// The digests of the five effects' emitters as they are now.
EffectDigests digestEffects();
