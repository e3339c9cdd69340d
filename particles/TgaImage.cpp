// loadTga: reads the 18-byte header, then the whole pixel block with one allocation and one
// read, and turns B, G, R into R, G, B in place.
//
// A refused file leaves the image filled only as far as the load got: nothing for a file that
// is missing or has the wrong prefix or a short header, the width and height for a zero size or
// an unknown depth, and the depth too (with no pixel buffer) when the pixel block is missing.
#include "particles/TgaImage.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <new>
#include <system_error>

namespace {

// Uncompressed true-colour, no image ID, no colour map, origin (0, 0).
constexpr std::array<std::uint8_t, 12> AcceptedPrefix{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::size_t SizeBlockLength = 6;  // bytes: width, height, depth, descriptor
constexpr std::uint64_t HeaderLength = AcceptedPrefix.size() + SizeBlockLength;  // bytes

// Closes the file on every path out of loadTga.
class OpenFile {
public:
    explicit OpenFile(const char* fileName) : file(std::fopen(fileName, "rb")) {}
    ~OpenFile()
    {
        if (file != nullptr) {
            std::fclose(file);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    // Reads up to count bytes; returns whether all of them arrived.
    bool read(void* into, std::size_t count) const { return std::fread(into, 1, count, file) == count; }

    std::FILE* const file;
};

// Whether the file can hold a pixel block of the given size after the header. A file whose size
// cannot be learnt is given the benefit of the doubt; the read still checks what arrives.
bool fileCanHold(const char* fileName, std::uint64_t pixelBytes)
{
    std::error_code error;
    const std::uintmax_t fileBytes = std::filesystem::file_size(fileName, error);
    if (error) {
        return true;
    }
    return fileBytes >= HeaderLength && fileBytes - HeaderLength >= pixelBytes;
}

// Swaps the first and third byte of every pixel: B, G, R(, A) becomes R, G, B(, A).
void swapRedAndBlue(std::uint8_t* pixels, std::size_t byteCount, std::size_t bytesPerPixel)
{
    for (std::size_t at = 0; at + bytesPerPixel <= byteCount; at += bytesPerPixel) {
        const std::uint8_t blue = pixels[at];
        pixels[at] = pixels[at + 2];
        pixels[at + 2] = blue;
    }
}

} // namespace

bool loadTga(TgaImage& image, const char* fileName)
{
    const OpenFile input(fileName);
    if (input.file == nullptr) {
        return false;
    }
    std::array<std::uint8_t, AcceptedPrefix.size()> prefix{};
    if (!input.read(prefix.data(), prefix.size()) || prefix != AcceptedPrefix) {
        return false;
    }
    std::array<std::uint8_t, SizeBlockLength> sizes{};
    if (!input.read(sizes.data(), sizes.size())) {
        return false;
    }
    // A buffer of an earlier load no longer matches the new size, so it goes with it.
    image.pixels.reset();
    image.width = sizes[0] + 256u * sizes[1];
    image.height = sizes[2] + 256u * sizes[3];
    if (image.width == 0 || image.height == 0) {
        return false;
    }
    if (sizes[4] != 24 && sizes[4] != 32) {
        return false;
    }
    image.bitsPerPixel = sizes[4];
    const std::size_t bytesPerPixel = image.bitsPerPixel / 8;
    // Up to 65535 x 65535 x 4 bytes: more than 32 bits can count, so the size is taken in 64.
    const std::uint64_t pixelBytes = std::uint64_t{image.width} * image.height * bytesPerPixel;
    if (pixelBytes > std::numeric_limits<std::size_t>::max() || !fileCanHold(fileName, pixelBytes)) {
        return false;
    }
    const auto byteCount = static_cast<std::size_t>(pixelBytes);
    image.pixels.reset(new (std::nothrow) std::uint8_t[byteCount]);
    if (image.pixels == nullptr) {
        return false;
    }
    if (!input.read(image.pixels.get(), byteCount)) {
        image.pixels.reset();
        return false;
    }
    swapRedAndBlue(image.pixels.get(), byteCount, bytesPerPixel);
    return true;
}
