// Writes the program icon: a flame in the colours of the F1 effect on a transparent ground, as a
// Windows .ico (16, 32, 48 and 256 pixels) and as PNG files for the Linux desktop's icon theme.
// Usage: icon_generator <folder>; writes vantrel.ico and vantrel-<size>.png for each hicolor size
// a desktop asks for (16 to 256) there.
#include "tools/common/PendingFile.h"

#include <png.h>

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

constexpr std::array<int, 4> IcoSizes = {16, 32, 48, 256};  // pixels, both edges
constexpr std::array<int, 7> PngSizes = {16, 24, 32, 48, 64, 128, 256};  // pixels, both edges
constexpr int PngInIcoFrom = 256;  // pixels: from this edge up an .ico entry holds a PNG
constexpr int Supersampling = 4;   // samples per pixel along each edge

constexpr double Tip = 0.92;       // icon units: the top of the flame
constexpr double Base = -0.88;     // icon units: the bottom of the flame
constexpr double MaxWidth = 0.66;  // icon units: the half width at the widest
constexpr double Lean = 0.18;      // icon units: how far the tip leans right of the base

// The flame's heat 0..1 at (x, y), in units where the icon spans -1..1 on both axes, y up: a
// teardrop, rounded at the bottom and pointed at the tip, hottest low in its middle.
double heatAt(double x, double y)
{
    const double t = (Tip - y) / (Tip - Base);  // 0 at the tip, 1 at the bottom
    if (t <= 0.0 || t >= 1.0) {
        return 0.0;
    }
    const double halfWidth = MaxWidth * 1.55 * std::pow(t, 0.75) * std::sqrt(1.0 - t);
    const double centre = Lean * (1.0 - t) * (1.0 - t);
    const double across = std::clamp(1.0 - std::abs(x - centre) / halfWidth, 0.0, 1.0);
    const double along = std::clamp(std::sin(t * 3.14159265358979) * 1.6, 0.0, 1.0);
    return std::pow(across, 0.9) * along;
}

struct Rgba {
    double r, g, b, a;  // 0..1 each, not premultiplied
};

// Red at the rim, orange, then yellow-white in the core; opaque once the heat is well up.
Rgba colourOf(double heat)
{
    return {1.0, std::clamp(heat * 1.4 - 0.15, 0.0, 1.0), std::clamp(heat * 2.0 - 1.3, 0.0, 1.0),
            std::clamp(heat * 3.0, 0.0, 1.0)};
}

// size x size pixels, rows top first, bytes R, G, B, A.
std::vector<std::uint8_t> render(int size)
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    const int samples = size * Supersampling;
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < Supersampling; ++sy) {
                for (int sx = 0; sx < Supersampling; ++sx) {
                    const double x = (column * Supersampling + sx + 0.5) / samples * 2.0 - 1.0;
                    const double y = 1.0 - (row * Supersampling + sy + 0.5) / samples * 2.0;
                    const Rgba c = colourOf(heatAt(x, y));
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            }
            const double count = Supersampling * Supersampling;
            const double alpha = sum.a / count;
            const auto channel = [&](double premultiplied) {
                return static_cast<std::uint8_t>(std::lround(alpha > 0 ? premultiplied / sum.a * 255.0 : 0.0));
            };
            std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(row) * size + column) * 4];
            pixel[0] = channel(sum.r);
            pixel[1] = channel(sum.g);
            pixel[2] = channel(sum.b);
            pixel[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0));
        }
    }
    return rgba;
}

void put16(std::vector<std::uint8_t>& out, unsigned value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
}

void put32(std::vector<std::uint8_t>& out, unsigned value)
{
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

// The PNG file of one size, in memory; empty when libpng fails.
std::vector<std::uint8_t> encodePng(int size, const std::vector<std::uint8_t>& rgba)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t bytes = 0;
    if (!png_image_write_get_memory_size(image, bytes, 0, rgba.data(), 0, nullptr)) {
        return {};
    }
    std::vector<std::uint8_t> png(bytes);
    if (!png_image_write_to_memory(&image, png.data(), &bytes, 0, rgba.data(), 0, nullptr)) {
        return {};
    }
    png.resize(bytes);
    return png;
}

// One .ico entry below PngInIcoFrom: a 32-bit bottom-up DIB, its height doubled for the mask,
// then the 1-bit transparency mask that old readers use.
std::vector<std::uint8_t> encodeDib(int size, const std::vector<std::uint8_t>& rgba)
{
    const int maskStride = ((size + 31) / 32) * 4;  // bytes per mask row, padded to 32 bits
    std::vector<std::uint8_t> out;
    put32(out, 40);
    put32(out, static_cast<unsigned>(size));
    put32(out, static_cast<unsigned>(size * 2));
    put16(out, 1);
    put16(out, 32);
    put32(out, 0);
    put32(out, static_cast<unsigned>(size * size * 4 + maskStride * size));
    for (int i = 0; i < 4; ++i) {
        put32(out, 0);
    }
    for (int row = size - 1; row >= 0; --row) {
        for (int column = 0; column < size; ++column) {
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(row) * size + column) * 4];
            out.insert(out.end(), {p[2], p[1], p[0], p[3]});
        }
    }
    for (int row = size - 1; row >= 0; --row) {
        std::vector<std::uint8_t> mask(static_cast<std::size_t>(maskStride), 0);
        for (int column = 0; column < size; ++column) {
            if (rgba[(static_cast<std::size_t>(row) * size + column) * 4 + 3] == 0) {
                mask[static_cast<std::size_t>(column / 8)] |= static_cast<std::uint8_t>(0x80 >> (column % 8));
            }
        }
        out.insert(out.end(), mask.begin(), mask.end());
    }
    return out;
}

// The whole .ico file: the directory, then each size's image; empty when an image failed.
std::vector<std::uint8_t> encodeIco()
{
    std::vector<std::vector<std::uint8_t>> images;
    for (int size : IcoSizes) {
        const auto rgba = render(size);
        images.push_back(size >= PngInIcoFrom ? encodePng(size, rgba) : encodeDib(size, rgba));
        if (images.back().empty()) {
            return {};
        }
    }
    std::vector<std::uint8_t> out;
    put16(out, 0);
    put16(out, 1);
    put16(out, static_cast<unsigned>(images.size()));
    unsigned offset = static_cast<unsigned>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const unsigned edge = IcoSizes[i] >= 256 ? 0u : static_cast<unsigned>(IcoSizes[i]);  // 0 means 256
        out.push_back(static_cast<std::uint8_t>(edge));
        out.push_back(static_cast<std::uint8_t>(edge));
        out.push_back(0);
        out.push_back(0);
        put16(out, 1);
        put16(out, 32);
        put32(out, static_cast<unsigned>(images[i].size()));
        put32(out, offset);
        offset += static_cast<unsigned>(images[i].size());
    }
    for (const auto& image : images) {
        out.insert(out.end(), image.begin(), image.end());
    }
    return out;
}

// Writes the file under a temporary name and puts it in place; false, said on standard error,
// when it could not be written or its name holds something other than a regular file.
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    PendingFile pending(path);
    std::string error = pending.refusal();
    if (error.empty()) {
        std::FILE* file = std::fopen(pending.path().c_str(), "wb");
        const bool written = file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        const bool closed = file != nullptr && std::fclose(file) == 0;
        if (!written || !closed || bytes.empty()) {
            error = file == nullptr ? std::strerror(errno) : "writing failed";
        } else if (pending.commit(error)) {
            return true;
        }
    }
    std::fprintf(stderr, "icon_generator: cannot write %s: %s\n", path.c_str(), error.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: icon_generator <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = writeFile(folder + "/vantrel.ico", encodeIco());
    for (int size : PngSizes) {
        ok = writeFile(folder + "/vantrel-" + std::to_string(size) + ".png", encodePng(size, render(size))) && ok;
    }
    if (!ok) {
        std::fprintf(stderr, "icon_generator: writing the icons into %s failed\n", folder.c_str());
        return 1;
    }
    return 0;
}
