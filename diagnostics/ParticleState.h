// The particle state of an emitter as plain numbers, for a record to carry and a replay to
// compare within a tolerance where bit-exact digests cannot agree (another C library's sine).
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

class ParticleEmitter;

struct EmitterState {
    static constexpr std::size_t Counts = 6;           // attract, stopped, rate, alive, jitter min and max
    static constexpr std::size_t Settings = 32;        // the emitter's float fields
    static constexpr std::size_t ParticleNumbers = 19; // the float fields of one particle

    std::array<std::uint32_t, Counts> counts{};  // the whole-number fields, as stored
    std::array<float, Settings> settings{};
    std::vector<std::uint32_t> liveSlots;         // pool indices of the live particles, ascending
    std::vector<float> live;                      // ParticleNumbers per live slot, in that order
};

// The state of the emitter now. Free slots are left out: a spawn overwrites all of a slot.
EmitterState emitterState(const ParticleEmitter& emitter);

// The states of the effects' emitters, in the order of the effect table.
std::vector<EmitterState> effectStates();

// The bits of a float as stored, and the float of such bits: what a record writes and reads, exactly.
inline std::uint32_t floatBits(float number)
{
    static_assert(sizeof(float) == sizeof(std::uint32_t));
    std::uint32_t bits = 0;
    std::memcpy(&bits, &number, sizeof bits);
    return bits;
}

inline float floatFromBits(std::uint32_t bits)
{
    float number = 0.0f;
    std::memcpy(&number, &bits, sizeof number);
    return number;
}
