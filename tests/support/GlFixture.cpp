// GlFixture: the offscreen window and framebuffer reads.
#include "tests/support/GlFixture.h"

#include "base/Platform.h"

namespace {
constexpr int DepthBits = 16;  // what the programs ask for
} // namespace

void GlFixture::SetUp()
{
    // The back end reports the size, as a window system would, so the viewport comes from the
    // program's own resize handler.
    ASSERT_TRUE(platform::createWindow("Vantrel test", Width, Height, DepthBits, false))
        << "no offscreen window (the reason is on stderr)";
}

void GlFixture::TearDown() { platform::destroyWindow(); }

std::vector<std::uint8_t> GlFixture::readPixels() const
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(Width) * Height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

std::array<std::uint8_t, 4> GlFixture::pixel(int x, int y) const
{
    std::array<std::uint8_t, 4> rgba{};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

int GlFixture::litPixels(int x0, int y0, int x1, int y1, int threshold) const
{
    const std::vector<std::uint8_t> pixels = readPixels();
    int lit = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)) * 4;
            if (pixels[at] > threshold || pixels[at + 1] > threshold || pixels[at + 2] > threshold) {
                ++lit;
            }
        }
    }
    return lit;
}
