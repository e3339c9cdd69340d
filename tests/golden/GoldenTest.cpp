// Golden-image tests: runs of the capture tool with a fixed seed, clock and script, compared with
// reference pictures in tests/fixtures/golden. To make or refresh the references after a wanted
// change of the picture, run these tests with VANTREL_REFRESH_GOLDEN=1 (scripts/gallery
// --refresh-golden does that) and look at every picture before committing it.
#include "tests/golden/ImageComparison.h"
#include "tests/support/CaptureProcess.h"
#include "tools/capture/PngFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int ChannelTolerance = 8;   // largest channel difference (0..255) taken as rounding
constexpr int AllowedPixels = 120;    // pixels out of tolerance that still pass: 0.025 % of 800 x 600
constexpr const char* Seed = "7";

struct GoldenCase {
    const char* name;                    // the reference is <name>.png
    std::vector<std::string> arguments;  // what the run does and which picture it writes
    const char* produced;                // the picture the run writes, in its folder
};

const GoldenCase goldenCases[] = {
    {"flame", {"--script", "0.2:F1", "--frames", "2"}, "frame-2.000.png"},
    {"spark_trail", {"--script", "0.2:F2", "--frames", "0.9"}, "frame-0.900.png"},
    {"explosion", {"--script", "0.2:F3", "--frames", "0.6"}, "frame-0.600.png"},
    {"fireball", {"--script", "0.2:F4", "--frames", "0.55"}, "frame-0.550.png"},
    {"aura", {"--script", "0.2:F5", "--frames", "1.5"}, "frame-1.500.png"},
    // All five at once, at another frame rate.
    {"all_five", {"--fps", "30", "--script", "0.1:F3 0.2:F1 0.3:F2 0.4:F4 0.5:F5", "--frames", "0.8"}, "frame-0.800.png"},
    // Second runs: the spark trail carries on from where the first ended, the fireball restarts
    // at the origin in mid-flight, and two bursts share the explosion's free slots.
    {"second_runs", {"--script", "0.2:F2 1.2:F2 1.3:F4 1.5:F4 1.5:F3 1.55:F3", "--frames", "1.8"}, "frame-1.800.png"},
    {"battle_screen", {"--battle-screen", "battle.png"}, "battle.png"},
    // A tuned look is pinned as the presets are: the flame of a settings file that makes it blue.
    {"tuned_flame", {"--script", "0.2:F1", "--frames", "2", "--effects", VANTREL_FIXTURES "/effects/blue-flame.txt"},
     "frame-2.000.png"},
};

bool refreshing()
{
    const char* value = std::getenv("VANTREL_REFRESH_GOLDEN");
    return value != nullptr && *value != '\0' && std::string(value) != "0";
}

FrameImage readPicture(const fs::path& path)
{
    FrameImage image;
    std::string error;
    EXPECT_TRUE(readPng(path.string(), image, error)) << path << ": " << error;
    return image;
}

void matchReference(const GoldenCase& golden)
{
    const std::string folder = freshFolder(golden.name);
    std::vector<std::string> arguments = {"--data", VANTREL_DATA, "--seed", Seed};
    arguments.insert(arguments.end(), golden.arguments.begin(), golden.arguments.end());
    const ProcessResult run = runCapture(arguments, folder);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const fs::path actualPath = fs::path(folder) / golden.produced;
    const fs::path referencePath = fs::path(VANTREL_GOLDEN_REFERENCES) / (std::string(golden.name) + ".png");
    ASSERT_TRUE(fs::exists(actualPath)) << "the run wrote no " << actualPath << "\n" << run.output;
    if (refreshing()) {
        fs::create_directories(referencePath.parent_path());
        fs::copy_file(actualPath, referencePath, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "refreshed " << referencePath;
    }
    ASSERT_TRUE(fs::exists(referencePath)) << "no reference " << referencePath
                                           << "; make it with VANTREL_REFRESH_GOLDEN=1 ctest -L golden";

    const FrameImage actual = readPicture(actualPath);
    const FrameImage reference = readPicture(referencePath);
    const ImageComparison comparison = compareImages(actual, reference, ChannelTolerance);
    if (!comparison.matches(AllowedPixels)) {
        const fs::path diffPath = fs::path(folder) / (std::string(golden.name) + "-diff.png");
        std::string error;
        const bool diffWritten = writePng(diffPath.string(), differenceImage(actual, reference, ChannelTolerance), error);
        ADD_FAILURE() << golden.name << ": "
                      << (comparison.sameSize ? "" : "the sizes differ (" + std::to_string(actual.width) + " x " +
                                                         std::to_string(actual.height) + " against " +
                                                         std::to_string(reference.width) + " x " +
                                                         std::to_string(reference.height) + "); ")
                      << comparison.differingPixels << " pixels differ by more than " << ChannelTolerance
                      << " (at most " << AllowedPixels << " may), the largest difference is "
                      << comparison.largestDifference << "\n  actual:    " << actualPath.string()
                      << "\n  reference: " << referencePath.string() << "\n  diff:      "
                      << (diffWritten ? diffPath.string() : "not written: " + error);
    }
}

// One test per case, named after it (Golden.flame, ...).
class GoldenTest : public ::testing::Test {
public:
    explicit GoldenTest(const GoldenCase& goldenCase) : golden(goldenCase) {}
    void TestBody() override { matchReference(golden); }

private:
    const GoldenCase& golden;
};

bool registerGoldenTests()
{
    for (const GoldenCase& golden : goldenCases) {
        ::testing::RegisterTest("Golden", golden.name, nullptr, nullptr, __FILE__, __LINE__,
                                [&golden]() -> ::testing::Test* { return new GoldenTest(golden); });
    }
    return true;
}

const bool goldenTestsRegistered = registerGoldenTests();

} // namespace
