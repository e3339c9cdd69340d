// What a variant of a frame drew, read back, so that two variants are compared before they are
// timed: a ratio of two frames means nothing unless both draw the same picture.
#pragma once

#include "base/Constants.h"

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace framepicture {

// The window-sized colour buffer, RGBA bytes, bottom row first.
inline std::vector<std::uint8_t> read()
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(constants::WindowWidth) * constants::WindowHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, constants::WindowWidth, constants::WindowHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// Pixels whose colour differs between two pictures of the same size (alpha aside).
inline std::int64_t differingPixels(const std::vector<std::uint8_t>& first, const std::vector<std::uint8_t>& second)
{
    std::int64_t differing = 0;
    for (std::size_t i = 0; i + 3 < first.size() && i + 3 < second.size(); i += 4) {
        if (first[i] != second[i] || first[i + 1] != second[i + 1] || first[i + 2] != second[i + 2]) {
            ++differing;
        }
    }
    return differing;
}

} // namespace framepicture
