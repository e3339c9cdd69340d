// The small fixed vectors the particle code works in: one float per axis or per channel.
#pragma once

#include <array>

using Vec3 = std::array<float, 3>;  // x, y, z or R, G, B
using Vec4 = std::array<float, 4>;  // R, G, B, A
