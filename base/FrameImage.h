// A picture read back from the GL: what one presented frame of the offscreen window showed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct FrameImage {
    int width = 0;                   // pixels
    int height = 0;                  // pixels
    std::vector<std::uint8_t> rgb;   // 3 bytes per pixel, top row first, rows packed tightly

    bool empty() const { return width <= 0 || height <= 0 || rgb.empty(); }

    // Offset of the red byte of pixel (x, y), y counted from the top row.
    std::size_t offset(int x, int y) const
    {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    }
};
