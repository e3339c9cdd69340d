// Writes the particle sprite: a soft round glow, white in the centre fading to black at the rim,
// as an uncompressed 24-bit TGA. Usage: flare_generator [output path], default flare.tga.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int Size = 64;                   // pixels, both edges
constexpr int BytesPerPixel = 3;           // B, G, R
constexpr double Falloff = 2.0;            // exponent of the fade towards the rim
constexpr const char* DefaultPath = "flare.tga";

// Brightness 0..255 of the pixel at column x, row y: full at the centre, 0 from the rim outwards.
std::uint8_t glowAt(int x, int y)
{
    const double centre = (Size - 1) / 2.0;
    const double radius = Size / 2.0;
    const double distance = std::hypot(x - centre, y - centre) / radius;
    const double level = std::pow(std::clamp(1.0 - distance, 0.0, 1.0), Falloff);
    return static_cast<std::uint8_t>(std::lround(level * 255.0));
}

// The 18 header bytes: uncompressed true-colour, no ID, no colour map, origin (0, 0).
std::array<std::uint8_t, 18> header()
{
    std::array<std::uint8_t, 18> bytes{};
    bytes[2] = 2;
    bytes[12] = Size & 0xff;
    bytes[13] = Size >> 8;
    bytes[14] = Size & 0xff;
    bytes[15] = Size >> 8;
    bytes[16] = BytesPerPixel * 8;
    return bytes;
}

std::vector<std::uint8_t> pixels()
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(Size) * Size * BytesPerPixel);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const std::uint8_t level = glowAt(x, y);
            bytes.insert(bytes.end(), BytesPerPixel, level);
        }
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    const char* path = argc > 1 ? argv[1] : DefaultPath;
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "flare_generator: cannot write %s\n", path);
        return 1;
    }
    const auto head = header();
    const auto body = pixels();
    const bool written = std::fwrite(head.data(), 1, head.size(), file) == head.size() &&
                         std::fwrite(body.data(), 1, body.size(), file) == body.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::fprintf(stderr, "flare_generator: writing %s failed\n", path);
        return 1;
    }
    return 0;
}
