// A tuned run recorded and replayed by the capture tool: the record holds the settings file's
// settings, the replay gives them and ends on the recorded digest and pictures, and a sprite the
// settings name that is not in the replay's data folder refuses the record before anything is drawn.
#include "tests/support/CaptureProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void writeText(const fs::path& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
}

TEST(TunedReplay, ARecordedTunedRunReplaysToItsDigestWithTheSpriteItsSettingsName)
{
    const fs::path folder = freshFolder("tuned-replay");
    // A data folder of the test's own, holding a second sprite for the aura.
    const fs::path data = folder / "data";
    fs::copy(VANTREL_DATA, data, fs::copy_options::recursive);
    fs::create_directories(data / "sprites");
    fs::copy_file(data / "flare.tga", data / "sprites" / "ring.tga");
    writeText(folder / "tuned.txt", "flame.start-colour 0 0.3 1\naura.sprite sprites/ring.tga\naura.life 0.5\n");

    setenv("VANTREL_RECORD", (folder / "session.txt").c_str(), 1);
    const ProcessResult recorded =
        runCapture({"--data", data.string(), "--script", "0.1:F1 0.2:F5", "--frames", "0.5", "--until", "0.6", "--out",
                    "scripted", "--effects", "tuned.txt"},
                   folder.string());
    unsetenv("VANTREL_RECORD");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    const std::string record = readText(folder / "session.txt");
    EXPECT_EQ(record.rfind("vantrel-session 3\n", 0), 0u) << record.substr(0, 80);
    EXPECT_NE(record.find("\nstart\nsettings 3\nsetting flame.start-colour 0 0.3 1\nsetting aura.sprite sprites/ring.tga\n"
                          "setting aura.life 0.5\nframe\n"),
              std::string::npos)
        << record.substr(0, 400);

    const ProcessResult replayed =
        runCapture({"--data", data.string(), "--replay", "session.txt", "--frames", "0.5", "--out", "replayed"},
                   folder.string());
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("digest matches the record"), std::string::npos) << replayed.output;
    EXPECT_EQ(readText(folder / "replayed" / "frame-0.500.png"), readText(folder / "scripted" / "frame-0.500.png"))
        << "the replay draws the tuned picture the run drew";

    fs::remove(data / "sprites" / "ring.tga");
    const ProcessResult missing =
        runCapture({"--data", data.string(), "--replay", "session.txt", "--frames", "0.5", "--out", "missing"},
                   folder.string());
    EXPECT_EQ(missing.exitCode, 1) << missing.output;
    EXPECT_NE(missing.output.find("session.txt:9: aura.sprite: \"sprites/ring.tga\" is not in the data folder"),
              std::string::npos)
        << missing.output;
    EXPECT_FALSE(fs::exists(folder / "missing")) << "nothing is written for a refused record";
}

} // namespace
