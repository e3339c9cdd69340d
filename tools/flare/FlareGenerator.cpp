// Writes the particle sprite: a soft round glow, white in the centre fading to black at the rim,
// as an uncompressed 24-bit TGA. Usage: flare_generator [output path], default flare.tga.
#include "tools/common/PendingFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int Size = 64;                   // pixels, both edges
constexpr int BytesPerPixel = 3;           // B, G, R
constexpr double Falloff = 2.0;            // exponent of the fade towards the rim
constexpr const char* DefaultPath = "flare.tga";
constexpr const char* Usage =
    "usage: flare_generator [OUTPUT]\n"
    "Writes the particle sprite, a 64 x 64 uncompressed 24-bit TGA, to OUTPUT (default flare.tga).\n";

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

int usage(std::FILE* to, int code)
{
    std::fprintf(to, "%s", Usage);
    return code;
}

// Writes the whole sprite under a temporary name, then puts it in place.
int writeSprite(const char* path)
{
    PendingFile pending(path);
    if (const std::string refused = pending.refusal(); !refused.empty()) {
        std::fprintf(stderr, "flare_generator: cannot write %s: %s\n", path, refused.c_str());
        return 1;
    }
    std::FILE* file = std::fopen(pending.path().string().c_str(), "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "flare_generator: cannot write %s: %s\n", path, std::strerror(errno));
        return 1;
    }
    const auto head = header();
    const auto body = pixels();
    const bool written = std::fwrite(head.data(), 1, head.size(), file) == head.size() &&
                         std::fwrite(body.data(), 1, body.size(), file) == body.size();
    const bool closed = std::fclose(file) == 0;
    std::string error;
    if (!written || !closed) {
        std::fprintf(stderr, "flare_generator: writing %s failed; it is left as it was\n", path);
        return 1;
    }
    if (!pending.commit(error)) {
        std::fprintf(stderr, "flare_generator: cannot put %s in place: %s\n", path, error.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2) {
        return usage(stderr, 2);
    }
    const std::string argument = argc > 1 ? argv[1] : DefaultPath;
    if (argument == "-h" || argument == "--help") {
        return usage(stdout, 0);
    }
    if (argument.empty() || argument[0] == '-') {
        std::fprintf(stderr, "flare_generator: %s\n", argument.empty() ? "the path is empty" : ("unknown option " + argument).c_str());
        return usage(stderr, 2);
    }
    return writeSprite(argument.c_str());
}
