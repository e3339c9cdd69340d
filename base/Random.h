// The game's random numbers: the linear congruential generator of the Windows C runtime, so the
// draws have its range (0..32767) and its sequence on every platform.
#pragma once

#include <cstdint>

namespace gamerandom {

inline constexpr int Max = 32767;

// Starts the sequence afresh from seed.
void seed(std::uint32_t seed);

// The next draw, 0..Max.
int next();

} // namespace gamerandom
