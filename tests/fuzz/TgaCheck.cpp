// The TGA loader against a model of the file format written from the byte layout alone: which
// files it must accept, what a refused file leaves in the image, and every pixel of an accepted
// one. A second load of the same file into the same image must end in the same state.
#include "tests/fuzz/LoaderCheck.h"
#include "tests/support/ScratchFolder.h"

#include "particles/TgaImage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr const char* ImageFile = "image.tga";
constexpr std::size_t PrefixLength = 12;  // bytes that must match exactly
constexpr std::size_t HeaderLength = 18;  // bytes before the pixel data
constexpr std::uint32_t SideLimit = 1024;  // pixels; a wider or taller file is refused untouched
constexpr std::array<std::uint8_t, PrefixLength> Prefix{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// What a load of the input must leave in a fresh image.
struct ExpectedImage {
    bool accepted = false;
    std::uint32_t width = 0;         // pixels
    std::uint32_t height = 0;        // rows
    std::uint32_t bitsPerPixel = 0;  // 0, 24 or 32
};

// The model: what the file layout alone says a load must give.
ExpectedImage expectedFor(std::span<const std::uint8_t> input)
{
    ExpectedImage expected;
    if (input.size() < HeaderLength) {
        return expected;
    }
    for (std::size_t i = 0; i < PrefixLength; ++i) {
        if (input[i] != Prefix[i]) {
            return expected;
        }
    }
    const std::uint32_t width = input[12] + 256u * input[13];
    const std::uint32_t height = input[14] + 256u * input[15];
    if (width > SideLimit || height > SideLimit) {
        return expected;
    }
    expected.width = width;
    expected.height = height;
    if (expected.width == 0 || expected.height == 0 || (input[16] != 24 && input[16] != 32)) {
        return expected;
    }
    expected.bitsPerPixel = input[16];
    const std::uint64_t pixelBytes = std::uint64_t{expected.width} * expected.height * (expected.bitsPerPixel / 8);
    expected.accepted = input.size() - HeaderLength >= pixelBytes;
    return expected;
}

// The image as a failure message shows it.
std::string describe(const TgaImage& image, bool accepted)
{
    return std::string(accepted ? "accepted" : "refused") + " with width " + std::to_string(image.width) +
           ", height " + std::to_string(image.height) + ", bitsPerPixel " + std::to_string(image.bitsPerPixel) +
           (image.pixels ? ", a pixel buffer" : ", no pixel buffer");
}

// The expected image as a failure message shows it.
std::string describe(const ExpectedImage& expected)
{
    return std::string(expected.accepted ? "accepted" : "refused") + " with width " +
           std::to_string(expected.width) + ", height " + std::to_string(expected.height) + ", bitsPerPixel " +
           std::to_string(expected.bitsPerPixel) + (expected.accepted ? ", a pixel buffer" : ", no pixel buffer");
}

// The first pixel whose bytes are not the file's with red and blue swapped, or empty.
std::string comparePixels(const TgaImage& image, std::span<const std::uint8_t> input)
{
    const std::size_t bytesPerPixel = image.bitsPerPixel / 8;
    const std::size_t count = std::size_t{image.width} * image.height;
    const std::uint8_t* file = input.data() + HeaderLength;
    for (std::size_t pixel = 0; pixel < count; ++pixel) {
        const std::uint8_t* got = image.pixels.get() + pixel * bytesPerPixel;
        const std::uint8_t* from = file + pixel * bytesPerPixel;
        const bool same = got[0] == from[2] && got[1] == from[1] && got[2] == from[0] &&
                          (bytesPerPixel == 3 || got[3] == from[3]);
        if (!same) {
            return "pixel " + std::to_string(pixel) + " does not hold the file's bytes in R, G, B(, A) order";
        }
    }
    return {};
}

// What differs between the loaded image and the model, or empty.
std::string compare(const TgaImage& image, bool accepted, const ExpectedImage& expected,
                    std::span<const std::uint8_t> input)
{
    const bool fieldsMatch = accepted == expected.accepted && image.width == expected.width &&
                             image.height == expected.height && image.bitsPerPixel == expected.bitsPerPixel &&
                             (image.pixels != nullptr) == expected.accepted;
    if (!fieldsMatch) {
        return "expected the image " + describe(expected) + ", got it " + describe(image, accepted);
    }
    return accepted ? comparePixels(image, input) : std::string{};
}

} // namespace

std::string loaderchecks::checkTga(std::span<const std::uint8_t> input)
{
    if (!ScratchFolder::writeFile(ImageFile, input)) {
        return "could not write the input file";
    }
    const ExpectedImage expected = expectedFor(input);
    TgaImage image;
    const bool accepted = loadTga(image, ImageFile);
    std::string problem = compare(image, accepted, expected, input);
    if (!problem.empty()) {
        return "first load: " + problem;
    }
    const bool acceptedAgain = loadTga(image, ImageFile);
    problem = compare(image, acceptedAgain, expected, input);
    if (!problem.empty()) {
        return "second load into the same image: " + problem;
    }
    return {};
}
