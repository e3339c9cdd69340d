// The TGA loader: what it accepts, what it refuses and what each refusal leaves in the image.
#include "particles/TgaImage.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The 18 header bytes of a file; the defaults describe an accepted 24-bit file.
struct Header {
    std::uint8_t idLength = 0;
    std::uint8_t colorMapType = 0;
    // Type 2 is uncompressed true colour. The refusal table swaps in 1, 3 and 10 to get
    // colour-mapped, grey and run-length files.
    std::uint8_t imageType = 2;
    std::uint8_t colorMapSpec[5] = {0, 0, 0, 0, 0};
    std::uint16_t xOrigin = 0;
    std::uint16_t yOrigin = 0;
    std::uint16_t width = 1;
    std::uint16_t height = 1;
    std::uint8_t bitsPerPixel = 24;
    std::uint8_t descriptor = 0;
};

// TGA stores its 16-bit fields low byte first, so 256 becomes the bytes 0, 1 whatever the byte
// order of the machine running the test.
void putLittleEndian(Bytes& bytes, std::uint16_t value)
{
    bytes.push_back(static_cast<std::uint8_t>(value & 0xff));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Writes the fields in file order, 3 + 5 + 8 + 2 = 18 bytes, then the pixels. The pixel count is
// not checked against the header's size, which is how the tables below describe files with too few
// or too many bytes.
Bytes fileOf(const Header& header, const Bytes& pixels = {})
{
    Bytes bytes{header.idLength, header.colorMapType, header.imageType};
    bytes.insert(bytes.end(), std::begin(header.colorMapSpec), std::end(header.colorMapSpec));
    putLittleEndian(bytes, header.xOrigin);
    putLittleEndian(bytes, header.yOrigin);
    putLittleEndian(bytes, header.width);
    putLittleEndian(bytes, header.height);
    bytes.push_back(header.bitsPerPixel);
    bytes.push_back(header.descriptor);
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    return bytes;
}

Header sized(std::uint16_t width, std::uint16_t height, std::uint8_t bitsPerPixel)
{
    Header header;
    header.width = width;
    header.height = height;
    header.bitsPerPixel = bitsPerPixel;
    return header;
}

// The first count bytes of a file.
Bytes truncated(Bytes bytes, std::size_t count)
{
    // A count above the current size would pad with zeros instead of cutting, so callers must stay
    // below it: 11, 17 and 23 against a 24-byte file.
    bytes.resize(count);
    return bytes;
}

// The pixel buffer's address, printable in a failure message.
const void* bufferOf(const TgaImage& image) { return image.pixels.get(); }

Bytes pixelsOf(const TgaImage& image)
{
    // The count comes from the image's own fields, so 2 x 1 at 24 bits gives 6 bytes. Call this
    // only once the buffer is known to be non-null and loaded, since nothing here checks either.
    const std::size_t count = std::size_t{image.width} * image.height * (image.bitsPerPixel / 8);
    return Bytes(image.pixels.get(), image.pixels.get() + count);
}

class TgaFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with an
        // empty folder path.
        ASSERT_TRUE(scratch.ok()) << "no scratch folder under " << ScratchFolder::root().string();
        folder = scratch.path();
    }

    // Writes bytes to a file of the test's own folder and returns its path.
    std::string write(const std::string& name, const Bytes& bytes) const
    {
        const std::filesystem::path path = folder / name;
        // Binary mode keeps a pixel byte of 10 from being expanded to a line ending on platforms
        // that translate text. Opening also truncates, so table rows can reuse one file name, and
        // the stream closes on return, before the loader opens the path.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    ScratchFolder scratch;  // removed with its files when the test ends
    std::filesystem::path folder;
};

} // namespace

// Every refusal, started from an image whose fields hold marker values, so that "unchanged" and
// "stored" can be told apart, and the rule each one names.
TEST_F(TgaFiles, RefusalsNameTheirRuleAndLeaveTheFieldsAsFarAsTheLoadGot)
{
    // None of the three marks equals a width, height or depth that a row below expects to be
    // stored, so a mark found afterwards means the field was not written.
    constexpr std::uint32_t MarkWidth = 7;
    constexpr std::uint32_t MarkHeight = 9;
    constexpr std::uint32_t MarkDepth = 99;
    struct Case {
        const char* what;
        Bytes file;
        TgaRefusal why;
        std::uint32_t width, height, bitsPerPixel;  // expected afterwards
    };
    using enum TgaRefusal;
    Header idLength;
    idLength.idLength = 1;
    Header colourMapped;
    colourMapped.colorMapType = 1;
    colourMapped.imageType = 1;
    Header runLength;
    runLength.imageType = 10;
    Header grey;
    grey.imageType = 3;
    Header mapSpec;
    // The colour map type stays 0 here, so the refusal must come from the specification bytes
    // alone.
    mapSpec.colorMapSpec[4] = 24;
    Header xOrigin;
    xOrigin.xOrigin = 1;
    Header yOrigin;
    // 256 is nonzero only in its high byte, so a loader that looked at just the low byte would let
    // this origin through.
    yOrigin.yOrigin = 256;
    // 18 header bytes plus 2 x 1 x 3 pixel bytes make 24. Cutting at 11 ends inside the y origin,
    // at 17 just before the descriptor, and at 23 one byte short of the last pixel.
    const Bytes good = fileOf(sized(2, 1, 24), {1, 2, 3, 4, 5, 6});

    // The expected fields show the order of the load. Header rules and the side cap leave all
    // three marks; a zero side or a bad depth comes after width and height are stored but before
    // the depth is; missing pixels are noticed with all three stored. The last row breaks both the
    // cap and the depth rule, and must name the cap.
    const Case cases[] = {
        {"empty file", {}, ShortHeader, MarkWidth, MarkHeight, MarkDepth},
        {"prefix cut short", truncated(good, 11), ShortHeader, MarkWidth, MarkHeight, MarkDepth},
        {"image ID length 1", fileOf(idLength, {1, 2, 3}), ImageId, MarkWidth, MarkHeight, MarkDepth},
        {"colour-mapped", fileOf(colourMapped, {1, 2, 3}), ColourMap, MarkWidth, MarkHeight, MarkDepth},
        {"run-length encoded", fileOf(runLength, {1, 2, 3}), ImageType, MarkWidth, MarkHeight, MarkDepth},
        {"greyscale", fileOf(grey, {1, 2, 3}), ImageType, MarkWidth, MarkHeight, MarkDepth},
        {"colour-map specification", fileOf(mapSpec, {1, 2, 3}), ColourMap, MarkWidth, MarkHeight, MarkDepth},
        {"x origin 1", fileOf(xOrigin, {1, 2, 3}), Origin, MarkWidth, MarkHeight, MarkDepth},
        {"y origin 256", fileOf(yOrigin, {1, 2, 3}), Origin, MarkWidth, MarkHeight, MarkDepth},
        {"size block cut short", truncated(good, 17), ShortHeader, MarkWidth, MarkHeight, MarkDepth},
        {"width 0", fileOf(sized(0, 5, 24)), ZeroSize, 0, 5, MarkDepth},
        {"height 0", fileOf(sized(5, 0, 24), {1, 2, 3}), ZeroSize, 5, 0, MarkDepth},
        {"16 bits", fileOf(sized(3, 2, 16), Bytes(12, 0)), BitDepth, 3, 2, MarkDepth},
        {"8 bits", fileOf(sized(3, 2, 8), Bytes(6, 0)), BitDepth, 3, 2, MarkDepth},
        {"pixel data cut short", truncated(good, 23), TruncatedPixels, 2, 1, 24},
        {"no pixel data", fileOf(sized(300, 200, 32)), TruncatedPixels, 300, 200, 32},
        {"largest accepted size, few bytes", fileOf(sized(1024, 1024, 32), Bytes(64, 7)), TruncatedPixels, 1024, 1024, 32},
        // Past the side cap nothing is stored: a size with no pixels would still be handed to
        // the GL, which would reserve it. 32768 x 32768 x 4 is also 2^32, which wraps in 32 bits.
        {"one column past the cap", fileOf(sized(1025, 1, 24), Bytes(1025 * 3, 7)), SizeCap, MarkWidth, MarkHeight, MarkDepth},
        {"one row past the cap", fileOf(sized(1, 1025, 24), Bytes(1025 * 3, 7)), SizeCap, MarkWidth, MarkHeight, MarkDepth},
        {"size past 32 bits", fileOf(sized(32768, 32768, 32)), SizeCap, MarkWidth, MarkHeight, MarkDepth},
        {"largest size, few bytes", fileOf(sized(65535, 65535, 32), Bytes(64, 7)), SizeCap, MarkWidth, MarkHeight, MarkDepth},
        {"past the cap, 16 bits", fileOf(sized(4096, 4096, 16)), SizeCap, MarkWidth, MarkHeight, MarkDepth},
    };
    for (const Case& c : cases) {
        TgaImage image;
        image.width = MarkWidth;
        image.height = MarkHeight;
        image.bitsPerPixel = MarkDepth;
        // The temporary path string lives until the full expression ends, so its c_str() stays
        // valid during the load. EXPECT lets the remaining rows run after a mismatch, and the
        // row's label tells which one failed.
        EXPECT_EQ(loadTgaExplained(image, write("refused.tga", c.file).c_str()), c.why) << c.what;
        EXPECT_EQ(image.width, c.width) << c.what;
        EXPECT_EQ(image.height, c.height) << c.what;
        EXPECT_EQ(image.bitsPerPixel, c.bitsPerPixel) << c.what;
        EXPECT_EQ(bufferOf(image), nullptr) << c.what;
    }
}

TEST_F(TgaFiles, MissingFileLeavesAFilledImageUntouched)
{
    TgaImage image;
    ASSERT_TRUE(loadTga(image, write("good.tga", fileOf(sized(2, 1, 24), {1, 2, 3, 4, 5, 6})).c_str()));
    // Taken between the two loads, so the comparison below shows that the image still holds the
    // buffer of the first one.
    const void* before = bufferOf(image);
    EXPECT_FALSE(loadTga(image, (folder / "absent.tga").string().c_str()));
    EXPECT_EQ(bufferOf(image), before);
    EXPECT_EQ(image.width, 2u);
    EXPECT_EQ(image.height, 1u);
    EXPECT_EQ(image.bitsPerPixel, 24u);
}

// Only a regular file is opened; anything else is refused as if it were not there, touching
// nothing, and told apart from a missing file.
TEST_F(TgaFiles, FolderInPlaceOfTheFileReadsAsMissing)
{
    std::filesystem::create_directory(folder / "flare.tga");
    TgaImage image;
    image.width = 7;
    EXPECT_EQ(loadTgaExplained(image, (folder / "flare.tga").string().c_str()), TgaRefusal::NotRegularFile);
    EXPECT_EQ(loadTgaExplained(image, (folder / "absent.tga").string().c_str()), TgaRefusal::Missing);
    EXPECT_EQ(image.width, 7u);
    EXPECT_EQ(bufferOf(image), nullptr);
}

// A buffer of the old size must not outlive new dimensions, or a texture upload would read past it.
TEST_F(TgaFiles, ReloadThatFailsAfterTheSizeDropsTheOldBuffer)
{
    TgaImage image;
    ASSERT_TRUE(loadTga(image, write("good.tga", fileOf(sized(2, 1, 24), {1, 2, 3, 4, 5, 6})).c_str()));
    // 640 x 480 is within the side cap, so the size is stored before the 16-bit depth is refused.
    // Keeping the old 6-byte buffer would pair it with dimensions that need 921600 bytes at 24
    // bits.
    EXPECT_FALSE(loadTga(image, write("wide.tga", fileOf(sized(640, 480, 16))).c_str()));
    EXPECT_EQ(bufferOf(image), nullptr);
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 480u);
}

TEST_F(TgaFiles, AcceptedFilesComeOutInRedGreenBlueOrder)
{
    struct Case {
        const char* what;
        Bytes file;
        std::uint32_t width, height, bitsPerPixel;
        Bytes pixels;
    };
    Header topLeft = sized(1, 2, 24);
    topLeft.descriptor = 0x20;
    // In the descriptor, the low four bits count alpha bits (0x08 means eight) and 0x20 marks a
    // top-left origin. Neither may change the loaded bytes.
    Header withAlphaBits = sized(1, 1, 32);
    withAlphaBits.descriptor = 0x08;
    // The file holds blue, green, red, so the first and third byte of each pixel change places: 1,
    // 2, 3 comes out as 3, 2, 1. A fourth byte stays where it is.
    const Case cases[] = {
        {"2 x 1 of 24 bits", fileOf(sized(2, 1, 24), {1, 2, 3, 4, 5, 6}), 2, 1, 24, {3, 2, 1, 6, 5, 4}},
        {"1 x 1 of 32 bits", fileOf(sized(1, 1, 32), {0x10, 0x20, 0x30, 0x40}), 1, 1, 32, {0x30, 0x20, 0x10, 0x40}},
        {"descriptor not interpreted", fileOf(withAlphaBits, {1, 2, 3, 4}), 1, 1, 32, {3, 2, 1, 4}},
        // The first row of the file stays first whatever origin the file declares.
        {"top-left origin", fileOf(topLeft, {1, 2, 3, 4, 5, 6}), 1, 2, 24, {3, 2, 1, 6, 5, 4}},
        {"footer after the pixels", fileOf(sized(1, 1, 24), {1, 2, 3, 0xee, 0xee, 0xee, 0xee}), 1, 1, 24, {3, 2, 1}},
    };
    for (const Case& c : cases) {
        TgaImage image;
        ASSERT_TRUE(loadTga(image, write("accepted.tga", c.file).c_str())) << c.what;
        EXPECT_EQ(image.width, c.width) << c.what;
        EXPECT_EQ(image.height, c.height) << c.what;
        EXPECT_EQ(image.bitsPerPixel, c.bitsPerPixel) << c.what;
        // Fatal, because pixelsOf would otherwise read through a null pointer.
        ASSERT_NE(bufferOf(image), nullptr) << c.what;
        EXPECT_EQ(pixelsOf(image), c.pixels) << c.what;
    }
}

TEST_F(TgaFiles, SizesNeedNotBePowersOfTwo)
{
    Bytes pixels;
    for (int at = 0; at < 100 * 100; ++at) {
        // The first byte differs within a row and the third is the row number, so no two pixels
        // are alike and a shifted one shows. Pixel 260 is written as 9, 0x80, 2 and must load as
        // 2, 0x80, 9.
        pixels.insert(pixels.end(), {static_cast<std::uint8_t>(at % 251), 0x80, static_cast<std::uint8_t>(at / 100)});
    }
    TgaImage image;
    ASSERT_TRUE(loadTga(image, write("hundred.tga", fileOf(sized(100, 100, 24), pixels)).c_str()));
    EXPECT_EQ(image.width, 100u);
    EXPECT_EQ(image.height, 100u);
    const Bytes loaded = pixelsOf(image);
    // Equal sizes keep the loop's indexes inside both buffers.
    ASSERT_EQ(loaded.size(), pixels.size());
    for (std::size_t at = 0; at < loaded.size(); at += 3) {
        // ASSERT stops at the first wrong pixel instead of reporting up to 10000 of them.
        ASSERT_EQ(loaded[at], pixels[at + 2]) << "pixel " << at / 3;
        ASSERT_EQ(loaded[at + 1], pixels[at + 1]) << "pixel " << at / 3;
        ASSERT_EQ(loaded[at + 2], pixels[at]) << "pixel " << at / 3;
    }
}

TEST(TgaSprite, GameSpriteLoadsAsAGlowBrightestInTheMiddle)
{
    TgaImage image;
    ASSERT_TRUE(loadTga(image, VANTREL_DATA "/flare.tga"));
    // More than two pixels a side keeps the centre apart from the corner sampled below.
    ASSERT_GT(image.width, 2u);
    ASSERT_GT(image.height, 2u);
    const std::uint32_t bytesPerPixel = image.bitsPerPixel / 8;
    const auto redAt = [&](std::uint32_t x, std::uint32_t y) {
        // Red is the first byte of a loaded pixel. In a 64-wide 24-bit image, x = 1, y = 2 would
        // be at (2 * 64 + 1) * 3 = 387.
        return image.pixels[(std::size_t{y} * image.width + x) * bytesPerPixel];
    };
    const std::uint8_t centre = redAt(image.width / 2, image.height / 2);
    EXPECT_GT(centre, 200) << "the glow is white in the middle";
    EXPECT_EQ(redAt(0, 0), 0) << "and black in the corners";
    // Samples an eighth and a quarter of the width right of the centre, which would be columns 40
    // and 48 of 64.
    EXPECT_GT(redAt(image.width / 2 + image.width / 8, image.height / 2), redAt(image.width / 2 + image.width / 4, image.height / 2))
        << "and fades outwards";
}
