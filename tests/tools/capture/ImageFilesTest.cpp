// The capture tool's picture files: PNG both ways, the GIF recorder and the downscale.
#include "tools/capture/FrameScale.h"
#include "tools/capture/GifRecorder.h"
#include "tools/capture/PngFile.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// An empty name gives the output folder itself. The folder is made on each call, so no test
// depends on another having run first.
std::string outputPath(const std::string& name)
{
    std::filesystem::create_directories(VANTREL_TEST_OUTPUT);
    return (std::filesystem::path(VANTREL_TEST_OUTPUT) / name).string();
}

// A picture whose every pixel has a colour of its own position, so that any mix-up of rows,
// columns or channels shows.
FrameImage gradient(int width, int height)
{
    FrameImage image;
    image.width = width;
    image.height = height;
    // Three bytes a pixel, sized before the loop because the writes below index into the buffer
    // instead of appending.
    image.rgb.resize(static_cast<std::size_t>(width * height * 3));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = image.offset(x, y);
            // Pixel (1, 2) becomes 7, 22, 9. The casts keep only the low byte, but at 37 x 23 the
            // largest values are 252, 242 and 174, so nothing wraps there.
            image.rgb[at] = static_cast<std::uint8_t>(x * 7);
            image.rgb[at + 1] = static_cast<std::uint8_t>(y * 11);
            image.rgb[at + 2] = static_cast<std::uint8_t>((x + y) * 3);
        }
    }
    return image;
}

FrameImage solid(int width, int height, std::array<std::uint8_t, 3> colour)
{
    FrameImage image;
    image.width = width;
    image.height = height;
    for (int i = 0; i < width * height; ++i) {
        image.rgb.insert(image.rgb.end(), colour.begin(), colour.end());
    }
    return image;
}

} // namespace

TEST(PngFile, WrittenPictureReadsBackUnchanged)
{
    const std::string path = outputPath("roundtrip.png");
    const FrameImage written = gradient(37, 23);  // odd sizes: rows not a multiple of 4 bytes
    std::string error;
    ASSERT_TRUE(writePng(path, written, error)) << error;
    FrameImage read;
    ASSERT_TRUE(readPng(path, read, error)) << error;
    EXPECT_EQ(read.width, 37);
    EXPECT_EQ(read.height, 23);
    EXPECT_EQ(read.rgb, written.rgb);
}

TEST(PngFile, FailuresComeWithAReason)
{
    std::string error;
    EXPECT_FALSE(writePng("/nonexistent-folder/x.png", gradient(4, 4), error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;

    // Emptied between the cases, otherwise the text of the previous failure would satisfy the next
    // check.
    error.clear();
    EXPECT_FALSE(writePng(outputPath("empty.png"), FrameImage{}, error));
    EXPECT_FALSE(error.empty());

    const std::string notPng = outputPath("not-a-png.png");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before readPng opens it.
    std::ofstream(notPng) << "plain text";
    FrameImage read;
    error.clear();
    EXPECT_FALSE(readPng(notPng, read, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(read.empty()) << "nothing is read from a broken file";
}

TEST(FrameScale, EachPixelIsTheRoundedMeanOfItsBlock)
{
    // All black to begin with, so only the bytes set below add to the means.
    FrameImage image = solid(5, 3, {0, 0, 0});
    // The top-left 2 x 2 block: red 10, 20, 30, 41 -> mean 25.25 -> 25; blue 255 in one pixel -> 63.75 -> 64.
    image.rgb[image.offset(0, 0)] = 10;
    image.rgb[image.offset(1, 0)] = 20;
    image.rgb[image.offset(0, 1)] = 30;
    image.rgb[image.offset(1, 1)] = 41;
    image.rgb[image.offset(1, 1) + 2] = 255;
    // 200 in one pixel of four gives 200 / 4 = 50.
    image.rgb[image.offset(2, 0) + 1] = 200;  // in the second block: green 50

    const FrameImage small = downscale(image, 2);
    ASSERT_EQ(small.width, 2) << "the fifth column does not fill a block";
    ASSERT_EQ(small.height, 1) << "the third row does not fill a block";
    EXPECT_EQ(small.rgb, (std::vector<std::uint8_t>{25, 0, 64, 0, 50, 0}));

    // With a factor of 1 each block is a single pixel and its mean is the pixel itself.
    EXPECT_EQ(downscale(image, 1).rgb, image.rgb);
}

TEST(GifRecorder, WritesALoopingAnimationWithOneDelayPerFrame)
{
    const std::string path = outputPath("animation.gif");
    {
        GifRecorder recorder;
        // The last argument is the frame delay in the GIF unit of hundredths of a second: 4 is 40
        // ms, and the same 4 is expected in every frame read back below.
        ASSERT_TRUE(recorder.open(path, 16, 8, 4)) << recorder.error();
        EXPECT_TRUE(recorder.add(solid(16, 8, {255, 0, 0}))) << recorder.error();
        EXPECT_TRUE(recorder.add(solid(16, 8, {0, 128, 255}))) << recorder.error();
        EXPECT_TRUE(recorder.add(gradient(16, 8))) << recorder.error();
        // A refused picture must neither count as a frame nor spoil the recording: the count stays
        // at 3 and close still succeeds.
        EXPECT_FALSE(recorder.add(solid(8, 8, {0, 0, 0}))) << "a picture of another size";
        EXPECT_EQ(recorder.frames(), 3);
        EXPECT_TRUE(recorder.close()) << recorder.error();
    }

    int code = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &code);
    ASSERT_NE(gif, nullptr) << GifErrorString(code);
    // Opening reads only the header. The slurp decodes the rest and fills ImageCount and
    // SavedImages, so it has to come before the checks on them.
    ASSERT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
    EXPECT_EQ(gif->SWidth, 16);
    EXPECT_EQ(gif->SHeight, 8);
    ASSERT_EQ(gif->ImageCount, 3);

    // The blocks before a picture are kept with that picture.
    bool loops = false;
    const SavedImage& first = gif->SavedImages[0];
    for (int i = 0; i < first.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = first.ExtensionBlocks[i];
        // The length is tested first, so the string is built only from a block that really holds
        // 11 bytes. The bytes have no terminating zero, hence the explicit length.
        loops = loops || (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                          std::string(reinterpret_cast<const char*>(block.Bytes), 11) == "NETSCAPE2.0");
    }
    EXPECT_TRUE(loops) << "no loop extension";

    const std::array<std::array<int, 3>, 2> solidColours{{{255, 0, 0}, {0, 128, 255}}};
    for (int i = 0; i < gif->ImageCount; ++i) {
        GraphicsControlBlock control{};
        // This fails for a frame without a graphics control block, so it also proves that each
        // frame carries its own delay.
        ASSERT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK) << "frame " << i;
        EXPECT_EQ(control.DelayTime, 4) << "frame " << i;
        // The third frame is the gradient, which has no single colour to compare.
        if (i < 2) {
            const SavedImage& image = gif->SavedImages[i];
            // This is the frame's own palette, which is null when a frame relies on the global
            // one.
            ASSERT_NE(image.ImageDesc.ColorMap, nullptr);
            // RasterBits holds palette indices, not colours. The first pixel can stand for the
            // whole frame because the picture is solid.
            const GifColorType colour = image.ImageDesc.ColorMap->Colors[image.RasterBits[0]];
            EXPECT_EQ((std::array<int, 3>{colour.Red, colour.Green, colour.Blue}), solidColours[static_cast<std::size_t>(i)])
                << "frame " << i;
        }
    }
    DGifCloseFile(gif, &code);
}

TEST(GifRecorder, UnwritablePathIsReported)
{
    GifRecorder recorder;
    EXPECT_FALSE(recorder.open("/nonexistent-folder/x.gif", 16, 8, 4));
    EXPECT_NE(recorder.error().find("No such file"), std::string::npos) << recorder.error();
    // Adding after a failed open must return false too.
    EXPECT_FALSE(recorder.add(solid(16, 8, {0, 0, 0})));
}

namespace {

// A file size limit for the life of the object, as a full disk would impose one: writes past
// it fail (SIGXFSZ is ignored meanwhile, so they fail instead of ending the process).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        // Ignored before the limit is lowered, so there is no moment at which a write past it
        // could end the process.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Starting from the saved values leaves the hard limit alone. Only the soft one is
        // lowered, since an ordinary process may not raise a hard limit again.
        rlimit limited = saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        // Undone in reverse: the limit is lifted before the old signal handling returns.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    // A copy would restore the settings a second time, perhaps while another limit is in force.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved{};
    void (*previousHandler)(int) = SIG_DFL;
};

// A fresh folder holding one file "keep" with known content.
std::filesystem::path folderWithOneFile(const std::string& name, const std::string& file)
{
    const std::filesystem::path folder = std::filesystem::path(outputPath("")) / name;
    // Clears what an earlier run left, so that the lists of names can be compared exactly. A
    // missing folder is no error here.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / file) << "the earlier picture";
    return folder;
}

// Every name in the folder.
std::vector<std::string> namesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    // The iteration order is unspecified, which does not matter while callers expect a single
    // name.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

std::string contentOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string content;
    // Reads up to the first zero byte or the end of the file, enough for the plain text compared
    // here. A missing file gives an empty string.
    std::getline(in, content, '\0');
    return content;
}

// Noise compresses badly, so the picture is sure to pass the limit.
FrameImage noise(int width, int height)
{
    FrameImage image = solid(width, height, {0, 0, 0});
    // A fixed start value gives the same picture on every run.
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : image.rgb) {
        // Unsigned arithmetic wraps at 32 bits, which the generator relies on.
        state = state * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after short
        // periods.
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return image;
}

constexpr rlim_t FullDiskBytes = 4096;  // what fits before the disk is "full"

} // namespace

// A write that fails half-way leaves the earlier file as it was and no temporary file beside it.
TEST(OutputFiles, AFullDiskLeavesTheEarlierFileAndNoPartialOne)
{
    // 200 x 150 pixels are 90000 bytes of noise, far beyond the 4096 allowed.
    const FrameImage big = noise(200, 150);
    {
        const std::filesystem::path folder = folderWithOneFile("full-disk-png", "frame.png");
        std::string error;
        bool written = true;
        {
            // The inner scope lifts the limit before the results are checked.
            const FileSizeLimit full(FullDiskBytes);
            written = writePng((folder / "frame.png").string(), big, error);
        }
        EXPECT_FALSE(written) << "the PNG was written whole past the limit";
        EXPECT_EQ(contentOf(folder / "frame.png"), "the earlier picture");
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{"frame.png"});
    }
    {
        const std::filesystem::path folder = folderWithOneFile("full-disk-gif", "run.gif");
        bool written = true;
        {
            const FileSizeLimit full(FullDiskBytes);
            // Declared after the limit and so destroyed before it: whatever the recorder does on
            // its way out still happens on the "full" disk.
            GifRecorder recorder;
            written = recorder.open((folder / "run.gif").string(), 200, 150, 4);
            // Stops at the first frame that fails.
            for (int frame = 0; written && frame < 4; ++frame) {
                written = recorder.add(big);
            }
            // close comes first in the expression so that it runs even after a failed add; the
            // other way round, && would skip it. Its own result counts as well, because buffered
            // data may fail only when it is flushed.
            written = recorder.close() && written;
        }
        EXPECT_FALSE(written) << "the GIF was written whole past the limit";
        EXPECT_EQ(contentOf(folder / "run.gif"), "the earlier picture");
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{"run.gif"});
    }
}

// Written whole, the new file takes the old one's place and nothing else stays.
TEST(OutputFiles, ACompleteWriteReplacesTheEarlierFile)
{
    const std::filesystem::path folder = folderWithOneFile("replaced", "frame.png");
    std::string error;
    ASSERT_TRUE(writePng((folder / "frame.png").string(), gradient(8, 8), error)) << error;
    FrameImage read;
    ASSERT_TRUE(readPng((folder / "frame.png").string(), read, error)) << error;
    // gradient depends only on its arguments, so a second call gives the picture that was written.
    EXPECT_EQ(read.rgb, gradient(8, 8).rgb);
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"frame.png"});
}
