// A GoogleTest fixture with a real offscreen Mesa GL context of 800 x 600 pixels: the offscreen
// back end's window, opened through platform::createWindow once per test and current while the
// test runs.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

class GlFixture : public ::testing::Test {
protected:
    static constexpr int Width = 800;   // pixels
    static constexpr int Height = 600;  // pixels

    void SetUp() override;
    void TearDown() override;

    // The colour buffer, bottom row first, RGBA bytes.
    std::vector<std::uint8_t> readPixels() const;

    // The RGBA bytes of one pixel; (0, 0) is the bottom-left corner.
    std::array<std::uint8_t, 4> pixel(int x, int y) const;

    // How many pixels in the rectangle [x0, x1) x [y0, y1) have any colour channel above threshold.
    int litPixels(int x0, int y0, int x1, int y1, int threshold = 0) const;
};
