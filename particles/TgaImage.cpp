// loadTga: reads the 18-byte header, then the whole pixel block with one allocation and one
// read, and turns B, G, R into R, G, B in place. Only a regular file is opened, so a FIFO or
// device named like the sprite can neither stall the effects' construction nor feed it forever.
//
// A refused file leaves the image filled only as far as the load got: nothing for a file that
// is missing or not regular, has the wrong prefix or a short header, or is wider or taller than
// the cap; the width and height for a zero size or an unknown depth; and the depth too (with no
// pixel buffer) when the pixel block is missing or finds no memory.
#include "particles/TgaImage.h"

#include "base/Constants.h"
#include "base/RegularFile.h"

#include <array>
#include <cstdint>
#include <limits>
#include <new>

namespace {

// Uncompressed true-colour, no image ID, no colour map, origin (0, 0).
constexpr std::array<std::uint8_t, 12> AcceptedPrefix{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::size_t SizeBlockLength = 6;  // bytes: width, height, depth, descriptor
constexpr std::uint64_t HeaderLength = AcceptedPrefix.size() + SizeBlockLength;  // bytes

// Which field of a refused prefix breaks the rules, checked in file order.
TgaRefusal prefixRefusal(const std::array<std::uint8_t, AcceptedPrefix.size()>& prefix)
{
    if (prefix[0] != 0) {
        return TgaRefusal::ImageId;
    }
    if (prefix[1] != 0) {
        return TgaRefusal::ColourMap;
    }
    if (prefix[2] != AcceptedPrefix[2]) {
        return TgaRefusal::ImageType;
    }
    for (std::size_t at = 3; at < 8; ++at) {
        if (prefix[at] != 0) {
            return TgaRefusal::ColourMap;
        }
    }
    return TgaRefusal::Origin;
}

TgaRefusal openingRefusal(RegularFile::Status status)
{
    return status == RegularFile::Status::NotRegular ? TgaRefusal::NotRegularFile : TgaRefusal::Missing;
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
    return loadTgaExplained(image, fileName) == TgaRefusal::None;
}

TgaRefusal loadTgaExplained(TgaImage& image, const char* fileName)
{
    RegularFile input(fileName);
    if (!input.isOpen()) {
        return openingRefusal(input.status());
    }
    std::array<std::uint8_t, AcceptedPrefix.size()> prefix{};
    if (input.read(prefix.data(), prefix.size()) != prefix.size()) {
        return TgaRefusal::ShortHeader;
    }
    if (prefix != AcceptedPrefix) {
        return prefixRefusal(prefix);
    }
    std::array<std::uint8_t, SizeBlockLength> sizes{};
    if (input.read(sizes.data(), sizes.size()) != sizes.size()) {
        return TgaRefusal::ShortHeader;
    }
    const std::uint32_t width = sizes[0] + 256u * sizes[1];
    const std::uint32_t height = sizes[2] + 256u * sizes[3];
    // Refused before anything is stored: an image left with a size but no pixels is still
    // specified to the GL at that size, and past the cap that alone would claim gigabytes.
    if (width > constants::SpriteSideLimit || height > constants::SpriteSideLimit) {
        return TgaRefusal::SizeCap;
    }
    // A buffer of an earlier load no longer matches the new size, so it goes with it.
    image.pixels.reset();
    image.width = width;
    image.height = height;
    if (image.width == 0 || image.height == 0) {
        return TgaRefusal::ZeroSize;
    }
    if (sizes[4] != 24 && sizes[4] != 32) {
        return TgaRefusal::BitDepth;
    }
    image.bitsPerPixel = sizes[4];
    const std::size_t bytesPerPixel = image.bitsPerPixel / 8;
    // Within the cap the size fits 32 bits; it is taken in 64 all the same, so that no change
    // of the cap can make it wrap.
    const std::uint64_t pixelBytes = std::uint64_t{image.width} * image.height * bytesPerPixel;
    const std::uint64_t fileBytes = input.size();
    if (pixelBytes > std::numeric_limits<std::size_t>::max() || fileBytes < HeaderLength ||
        fileBytes - HeaderLength < pixelBytes) {
        return TgaRefusal::TruncatedPixels;
    }
    const auto byteCount = static_cast<std::size_t>(pixelBytes);
    image.pixels.reset(new (std::nothrow) std::uint8_t[byteCount]);
    if (image.pixels == nullptr) {
        return TgaRefusal::OutOfMemory;
    }
    if (input.read(image.pixels.get(), byteCount) != byteCount) {
        image.pixels.reset();
        return TgaRefusal::TruncatedPixels;
    }
    swapRedAndBlue(image.pixels.get(), byteCount, bytesPerPixel);
    return TgaRefusal::None;
}
