// One generator state for the whole program, as the C library keeps one.
#include "base/Random.h"

namespace gamerandom {
namespace {
std::uint32_t state = 1;
}

void seed(std::uint32_t value) { state = value; }

int next()
{
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7fffu);
}

} // namespace gamerandom
