// The capture tool as a program: its exit codes and messages, the pictures it writes and when
// the script's keys reach the game.
#include "diagnostics/FrameStats.h"
#include "diagnostics/ReadySignal.h"
#include "tests/support/CaptureProcess.h"
#include "particles/EffectTable.h"
#include "tools/capture/PngFile.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

namespace fs = std::filesystem;

// Runs the capture tool as a child process and judges it from outside, by its exit code, its
// printed text and the files it leaves. A test takes a folder from freshFolder(), starts the tool
// there and reads back pictures, animation summaries or the lines of a session record. Replay
// tests often begin with recordScriptedRun(), then cut or change the recorded lines and give the
// result to --replay. The codes expected are 0 for a finished run, 1 for work that failed and 2
// for a wrong command line. Recording is switched on through the test program's own environment,
// so the object that sets it must be gone before a run that should not record.
FrameImage readPicture(const fs::path& path)
{
    FrameImage image;
    std::string error;
    EXPECT_TRUE(readPng(path.string(), image, error)) << path << ": " << error;
    return image;
}

// Pixels with any colour in the rows [firstRow, endRow) counted from the top; all rows by default.
int litPixels(const FrameImage& image, int firstRow = 0, int endRow = -1)
{
    const int end = endRow < 0 ? image.height : endRow;
    int lit = 0;
    for (int y = firstRow; y < end; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::size_t at = image.offset(x, y);
            // The three channels are or-ed, so a pixel counts once however many of them are set:
            // (0, 0, 1) is lit and only pure black is not.
            lit += (image.rgb[at] | image.rgb[at + 1] | image.rgb[at + 2]) != 0 ? 1 : 0;
        }
    }
    return lit;
}

// What summarise() could read of an animation. The starting values match no expected result, so a
// file that cannot be read fails the caller's comparisons instead of passing as an empty
// animation.
struct GifSummary {
    int frames = -1;
    int width = 0;
    int height = 0;
    int firstDelay = -1;  // hundredths of a second
};

// Opens the file with giflib, reads all of it and copies out the few numbers the tests compare. A
// file that does not open fails the test at once; one that opens but cannot be read through keeps
// the starting values. Once open, the file is closed on either path.
GifSummary summarise(const fs::path& path)
{
    GifSummary summary;
    int code = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &code);
    if (gif == nullptr) {
        ADD_FAILURE() << path << ": " << GifErrorString(code);
        return summary;
    }
    // ImageCount and the saved extension blocks are filled in by DGifSlurp, so they may be used
    // only after it succeeds.
    if (DGifSlurp(gif) == GIF_OK) {
        summary.frames = gif->ImageCount;
        summary.width = gif->SWidth;
        summary.height = gif->SHeight;
        GraphicsControlBlock control{};
        // The count is tested first because image 0 must exist before its control block is asked
        // for. An image without such a block leaves firstDelay at -1.
        if (gif->ImageCount > 0 && DGifSavedExtensionToGCB(gif, 0, &control) == GIF_OK) {
            summary.firstDelay = control.DelayTime;
        }
    }
    DGifCloseFile(gif, &code);
    return summary;
}

// Runs the tool in a fresh folder of its own, reading the game's data through --data.
ProcessResult captureIn(const std::string& folder, std::vector<std::string> arguments)
{
    // arguments is the function's own copy, so callers can pass constant lists and use them again
    // for another run.
    arguments.insert(arguments.begin(), {"--data", VANTREL_DATA});
    return runCapture(arguments, folder);
}

} // namespace

TEST(CaptureTool, WrongArgumentsExitWithTwoAndTheUsage)
{
    const std::string folder = freshFolder("wrong-arguments");
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--frames", "soon"},
        {"--frames", "1", "--script", "0.5:F9"},
        {"--frames", "1", "--bogus"},
    };
    for (const auto& arguments : cases) {
        // runCapture() is called directly, as captureIn() would add --data and the first case
        // would no longer be an empty command line.
        const ProcessResult result = runCapture(arguments, folder);
        const std::string shown = arguments.empty() ? "(no arguments)" : arguments.back();
        EXPECT_EQ(result.exitCode, 2) << shown << "\n" << result.output;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(result.output.rfind("capture: ", 0), 0u) << "starts with the one-line reason: " << result.output;
        EXPECT_NE(result.output.find("usage: capture"), std::string::npos) << result.output;
    }
    // The last case asks for a valid frame next to its unknown option; a tool that started work
    // before reading every argument would leave a picture here.
    EXPECT_TRUE(fs::is_empty(folder)) << "nothing is written";
}

TEST(CaptureTool, UnwritableOutputsExitWithOneAndAMessage)
{
    const std::string folder = freshFolder("unwritable");
    // An ordinary file stands where the parent folder of shots would have to be, so making that
    // folder fails whatever rights the tests run with.
    std::ofstream(fs::path(folder) / "plain-file") << "not a folder";
    struct Case {
        std::vector<std::string> arguments;
        std::string messageContains;
    };
    const Case cases[] = {
        {{"--frames", "0.1", "--out", "plain-file/shots"}, "cannot make the folder 'plain-file/shots'"},
        {{"--gif", "missing-folder/run.gif"}, "cannot write"},
        {{"--gif", "."}, "cannot write '.'"},
        {{"--battle-screen", "."}, "cannot write '.'"},
        {{"--data", "no-such-data", "--frames", "0.1"}, "no data folder 'no-such-data'"},
    };
    for (const Case& c : cases) {
        // Not captureIn(): the last case names a data folder of its own, and a second --data would
        // stand in front of it.
        const ProcessResult result = runCapture(c.arguments, folder);
        EXPECT_EQ(result.exitCode, 1) << c.arguments.back() << "\n" << result.output;
        EXPECT_NE(result.output.find(c.messageContains), std::string::npos)
            << "expected '" << c.messageContains << "' in: " << result.output;
    }
}

TEST(CaptureTool, RequestedFramesAreWrittenUnderTheirTimesRelativeToTheStartingFolder)
{
    const std::string folder = freshFolder("named-frames");
    const ProcessResult result = captureIn(folder, {"--frames", "0.3,1", "--out", "shots"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    for (const char* name : {"frame-0.300.png", "frame-1.000.png"}) {
        const fs::path path = fs::path(folder) / "shots" / name;
        ASSERT_TRUE(fs::exists(path)) << path << "\n" << result.output;
        const FrameImage picture = readPicture(path);
        EXPECT_EQ(picture.width, 800);
        EXPECT_EQ(picture.height, 600);
        // Without a key there are no particles, so the picture must be black throughout. The tests
        // that count lit pixels after a key press rest on this.
        EXPECT_EQ(litPixels(picture), 0) << name << ": no key pressed, nothing drawn";
    }
    // A tool that resolved output paths after moving to the data folder would leave shots there.
    EXPECT_FALSE(fs::exists(fs::path(VANTREL_DATA) / "shots")) << "outputs stay where the tool was started";
}

TEST(CaptureTool, KeyReachesTheGameBeforeTheFirstFrameAtOrAfterItsTime)
{
    const std::string folder = freshFolder("key-timing");
    // At 60 frames per second frame 29 is drawn at 483 ms and frame 30 at 500 ms.
    const ProcessResult result = captureIn(folder, {"--script", "0.5:F3", "--frames", "0.48,0.5"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The request for 480 ms is met by frame 29 at 483 ms, as frame 28 at 467 ms is too early. The
    // picture is still named after the time requested.
    EXPECT_EQ(litPixels(readPicture(fs::path(folder) / "frame-0.480.png")), 0) << "before the key";
    EXPECT_GT(litPixels(readPicture(fs::path(folder) / "frame-0.500.png")), 1000) << "the burst of the F3 key";
    EXPECT_FALSE(fs::exists(fs::path(VANTREL_DATA) / "frame-0.500.png")) << "the default frame folder is where the tool started";
}

TEST(CaptureTool, SameSeedAndScriptGiveTheSamePictureAndAnotherSeedAnother)
{
    // Each key goes to a frame of its own: F1 before the frame at 33 ms, F5 before 50 ms and F3
    // before 67 ms. The picture at 100 ms is frame 6 and shows all three effects under way.
    const std::vector<std::string> script = {"--script", "0.02:F1 0.04:F5 0.06:F3", "--frames", "0.1"};
    std::vector<FrameImage> pictures;
    for (const char* seed : {"7", "7", "8"}) {
        // The count of pictures so far makes the names differ (seed-7-0, seed-7-1, seed-8-2), so
        // the second run with seed 7 cannot pass on the first one's picture.
        const std::string folder = freshFolder(std::string("seed-") + seed + "-" + std::to_string(pictures.size()));
        std::vector<std::string> arguments = script;
        arguments.insert(arguments.end(), {"--seed", seed});
        const ProcessResult result = captureIn(folder, arguments);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        pictures.push_back(readPicture(fs::path(folder) / "frame-0.100.png"));
    }
    // Shows that something was drawn; two black pictures would be equal whatever the seed did.
    EXPECT_GT(litPixels(pictures[0]), 1000);
    EXPECT_TRUE(pictures[0].rgb == pictures[1].rgb) << "two runs with seed 7 differ";
    EXPECT_FALSE(pictures[0].rgb == pictures[2].rgb) << "seeds 7 and 8 gave the same picture";
}

TEST(CaptureTool, GifHoldsEveryFrameOfTheRunAtItsRate)
{
    const std::string folder = freshFolder("gif");
    // The frame at the --until time is included and none is drawn at 0, so 10 frames per second up
    // to 1 s give ten pictures, not eleven or nine. Scale 4 divides 800 by 600 pixels to 200 by
    // 150.
    const ProcessResult result = captureIn(folder, {"--fps", "10", "--until", "1", "--gif", "run.gif", "--gif-scale", "4",
                                                    "--script", "0.2:F3"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const GifSummary gif = summarise(fs::path(folder) / "run.gif");
    EXPECT_EQ(gif.frames, 10) << "frames at 0.1 .. 1.0 s";
    EXPECT_EQ(gif.width, 200);
    EXPECT_EQ(gif.height, 150);
    EXPECT_EQ(gif.firstDelay, 10) << "hundredths of a second per frame at 10 fps";
}

TEST(CaptureTool, CloseInTheScriptEndsTheRunCleanly)
{
    const std::string folder = freshFolder("close");
    // No --until is given, so the count of frames below shows that the script's close ends the
    // run.
    const ProcessResult result = captureIn(folder, {"--fps", "10", "--script", "0.2:F1 0.5:close", "--gif", "run.gif"});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(summarise(fs::path(folder) / "run.gif").frames, 4) << "frames at 0.1 .. 0.4 s; the close comes before 0.5";
}

TEST(CaptureTool, BattleScreenShowsTheHudAtTheTopAndTheMoveMenuAtTheBottom)
{
    const std::string folder = freshFolder("battle-screen");
    const ProcessResult result = captureIn(folder, {"--battle-screen", "battle.png"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const FrameImage picture = readPicture(fs::path(folder) / "battle.png");
    ASSERT_EQ(picture.width, 800);
    ASSERT_EQ(picture.height, 600);
    // Screen y 550 and 565 (bottom-up) put the two HUD rows near the top; the menu rows from y 100
    // downwards are near the bottom.
    EXPECT_GT(litPixels(picture, 20, 60), 500) << "the two HUD lines";
    // litPixels() counts rows from the top while the screen's y counts from the bottom: y 100 is
    // about row 600 - 100 = 500, inside the band 470 to 540. The two empty bands checked next
    // catch text that is drawn in the right place and somewhere else too.
    EXPECT_GT(litPixels(picture, 470, 540), 500) << "the three rows of the move menu";
    EXPECT_EQ(litPixels(picture, 60, 470), 0) << "nothing between them";
    EXPECT_EQ(litPixels(picture, 540, 600), 0) << "nothing below the menu";
}

namespace {

// Colour balance and centre of the lit pixels of one picture. A lit pixel with equal red and blue
// is in neither count but still weighs in the means, so blue + red can be less than the number of
// lit pixels.
struct Hues {
    int blue = 0;  // lit pixels whose blue is above their red
    int red = 0;   // lit pixels whose red is above their blue
    double meanX = 0.0;  // pixels from the left, over the lit pixels
    double meanY = 0.0;  // pixels from the top, over the lit pixels
};

// Goes over the picture once, using meanX and meanY as running sums until the division at the end.
Hues huesOf(const FrameImage& image)
{
    Hues hues;
    int lit = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::size_t at = image.offset(x, y);
            const int red = image.rgb[at];
            const int blue = image.rgb[at + 2];
            if ((red | image.rgb[at + 1] | blue) == 0) {
                continue;
            }
            ++lit;
            hues.meanX += x;
            hues.meanY += y;
            hues.blue += blue > red ? 1 : 0;
            hues.red += red > blue ? 1 : 0;
        }
    }
    // A black picture has nothing to average: the guard avoids a division by zero and the means
    // stay 0.
    if (lit > 0) {
        hues.meanX /= lit;
        hues.meanY /= lit;
    }
    return hues;
}

// Reads a whole file unchanged. A file that cannot be opened gives an empty string, so two missing
// files would compare equal; the caller first puts one of the two pictures through readPicture(),
// which fails the test if it is missing.
std::string fileBytes(const fs::path& path)
{
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

} // namespace

TEST(CaptureTool, EffectSettingsFileChangesTheLookAndAFileNamingNothingChangesNothing)
{
    const std::string folder = freshFolder("effects-file");
    // Only the two colours of the flame are set. The three runs share seed and script, so the
    // particles should move alike and the centre of the flame should stay where the preset has it.
    std::ofstream(fs::path(folder) / "blue.txt") << "flame.start-colour 0 0.3 1\nflame.end-colour 0 0 1\n";
    std::ofstream(fs::path(folder) / "empty.txt") << "# nothing set\n\n";
    const std::vector<std::string> script = {"--script", "0.1:F1", "--frames", "0.6"};
    std::vector<std::string> preset = script;
    preset.insert(preset.end(), {"--out", "preset"});
    std::vector<std::string> blue = script;
    blue.insert(blue.end(), {"--out", "blue", "--effects", "blue.txt"});
    std::vector<std::string> empty = script;
    empty.insert(empty.end(), {"--out", "empty", "--effects", "empty.txt"});
    for (const auto& arguments : {preset, blue, empty}) {
        const ProcessResult result = captureIn(folder, arguments);
        ASSERT_EQ(result.exitCode, 0) << result.output;
    }
    const fs::path picture = "frame-0.600.png";
    const Hues presetHues = huesOf(readPicture(folder / ("preset" / picture)));
    const Hues blueHues = huesOf(readPicture(folder / ("blue" / picture)));
    // Asserted before the ratio: with more than 1000 red pixels the tenth below is at least 100,
    // while with none it would be 0 and say nothing about the colour.
    ASSERT_GT(presetHues.red, 1000) << "the preset flame is red";
    EXPECT_LT(presetHues.blue, presetHues.red / 10) << "the preset flame is red";
    EXPECT_GT(blueHues.blue, 1000) << "the tuned flame is blue";
    EXPECT_LT(blueHues.red, blueHues.blue / 10) << "the tuned flame is blue";
    EXPECT_NEAR(blueHues.meanX, presetHues.meanX, 5.0) << "the colour alone changed, not the place";
    EXPECT_NEAR(blueHues.meanY, presetHues.meanY, 5.0) << "the colour alone changed, not the place";
    // Compares the PNG files byte for byte, which covers the pixels and everything else written
    // around them.
    EXPECT_EQ(fileBytes(folder / ("empty" / picture)), fileBytes(folder / ("preset" / picture)))
        << "a file that sets nothing draws the presets' very picture";
}

TEST(CaptureTool, BadEffectSettingsFileIsRefusedBeforeAnythingIsWritten)
{
    const std::string folder = freshFolder("effects-bad");
    std::ofstream(fs::path(folder) / "bad.txt") << "flame.speed 2.5#fast\nflame.start-colour 0 0 1\nfl\x1b" "ame.life 1\n";
    const ProcessResult result =
        captureIn(folder, {"--script", "0.1:F1", "--frames", "0.3", "--gif", "run.gif", "--out", "shots", "--effects",
                           "bad.txt"});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("bad.txt:1: flame.speed: \"2.5#fast\" is a number glued"), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("bad.txt:3: no effect is named \"fl\\x1bame\""), std::string::npos)
        << "the file's text is escaped: " << result.output;
    EXPECT_EQ(result.output.find('\x1b'), std::string::npos) << "no raw control byte reaches the terminal";
    EXPECT_EQ(result.output.find("bad.txt:2"), std::string::npos) << "a sound line is not named: " << result.output;
    // The frame folder and the animation were both asked for, so their absence shows that the
    // settings are read before any output is opened.
    EXPECT_FALSE(fs::exists(fs::path(folder) / "shots")) << "no frame folder";
    EXPECT_FALSE(fs::exists(fs::path(folder) / "run.gif")) << "no animation";
    const ProcessResult missing = captureIn(folder, {"--frames", "0.3", "--effects", "missing.txt"});
    EXPECT_EQ(missing.exitCode, 1) << missing.output;
    EXPECT_NE(missing.output.find("missing.txt"), std::string::npos) << missing.output;
}

namespace {

// Sets VANTREL_RECORD for the processes started while it lives.
class RecordingTo {
public:
    explicit RecordingTo(const std::string& path) { setenv("VANTREL_RECORD", path.c_str(), 1); }
    // Unsets the variable and does not bring back an earlier value. Two of these objects must not
    // overlap, as the end of one would stop the recording the other asked for.
    ~RecordingTo() { unsetenv("VANTREL_RECORD"); }
    RecordingTo(const RecordingTo&) = delete;
    RecordingTo& operator=(const RecordingTo&) = delete;
};

// Splits a file at its line breaks and drops them, so a last line without a break looks like any
// other. A missing file gives an empty list; callers must check that before they index.
std::vector<std::string> readLines(const fs::path& path)
{
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Writes the first count lines, each with its line break, then tail without one. With count 5 and
// tail "clock 3" the file has five whole lines and a sixth that breaks off, which is how the tests
// make a cut record. A count above the number of lines writes them all.
void writeLines(const fs::path& path, const std::vector<std::string>& lines, std::size_t count, const std::string& tail = "")
{
    std::ofstream file(path, std::ios::binary);
    for (std::size_t index = 0; index < count && index < lines.size(); ++index) {
        file << lines[index] << '\n';
    }
    file << tail;
}

// Moves on by one character after each match, so overlapping matches count too: "aa" is found
// twice in "aaa".
std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Every key at least once, F3 twice, over 0.35 s at 60 frames per second (21 frames); the run
// records itself. The fireball comes first, so that its first particles (0.3 s of life) have died
// and their slots been taken again before the end; the burst, by far the costliest to draw, comes
// last. The second F3 at 0.3 s is delivered before the frame at 300 ms, after the one at 283 ms.
ProcessResult recordScriptedRun(const std::string& folder)
{
    // Lives until the function returns, so the run started below is recorded and the replays a
    // caller starts afterwards are not.
    const RecordingTo recording((fs::path(folder) / "session.txt").string());
    return captureIn(folder, {"--script", "0.02:F4 0.04:F1 0.06:F5 0.08:F2 0.26:F3 0.3:F3", "--frames", "0.3",
                              "--until", "0.35", "--out", "scripted"});
}

} // namespace

TEST(CaptureTool, RecordOfARunReplaysToItsPicturesAndItsDigest)
{
    const std::string folder = freshFolder("replay-exact");
    const ProcessResult recorded = recordScriptedRun(folder);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    const std::vector<std::string> lines = readLines(fs::path(folder) / "session.txt");
    // The fourth line is read below, so the record must have at least that many.
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[0], "vantrel-session 2");
    EXPECT_EQ(lines[1], "seed 1");
    // Built from the game's own table, so an effect added there changes the expected line with it.
    std::string effects = "effects";
    for (const EffectRow& row : EffectTable::rows()) {
        effects += std::string(" ") + row.name;
    }
    EXPECT_EQ(lines[3], effects) << "the record names the game's effects in the table's order";
    EXPECT_EQ(lines.back().rfind("digest ", 0), 0u) << lines.back();

    // The replay is given neither seed nor script: what it draws has to come from the record. A
    // folder of its own keeps its picture apart from the recorded run's, which has the same name.
    const ProcessResult replayed = captureIn(folder, {"--replay", "session.txt", "--frames", "0.3", "--out", "replayed"});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("digest matches the record"), std::string::npos) << replayed.output;
    EXPECT_EQ(replayed.output.find("read the clock"), std::string::npos)
        << "the replay took readings the record does not have:\n" << replayed.output;
    const FrameImage scripted = readPicture(fs::path(folder) / "scripted" / "frame-0.300.png");
    EXPECT_GT(litPixels(scripted), 1000);
    EXPECT_TRUE(scripted.rgb == readPicture(fs::path(folder) / "replayed" / "frame-0.300.png").rgb)
        << "the replayed frame at 0.3 s differs from the recorded run's";
}

// Records written by earlier programs, kept as they were written: one played on Linux replays bit
// for bit, one played under Wine (another C library's sine) within the tolerance.
TEST(CaptureTool, KeptRecordsOfEarlierProgramsStillReplay)
{
    const std::string folder = freshFolder("replay-kept");
    const struct {
        const char* record;
        const char* verdict;
    } cases[] = {
        {"linux-session-1.txt", "digest matches the record: 116 frames replayed exactly"},
        {"windows-session-1.txt", "digest differs, but every particle is within 0.001 of the record"},
    };
    for (const auto& c : cases) {
        const std::string record = (fs::path(VANTREL_FIXTURES) / "records" / c.record).string();
        const ProcessResult replayed = captureIn(folder, {"--replay", record});
        // Both cases end with 0: a digest that differs while every particle is within the
        // tolerance still counts as a successful replay.
        EXPECT_EQ(replayed.exitCode, 0) << c.record << "\n" << replayed.output;
        EXPECT_NE(replayed.output.find(c.verdict), std::string::npos) << c.record << ": expected '" << c.verdict
                                                                      << "' in:\n" << replayed.output;
        EXPECT_EQ(replayed.output.find("read the clock"), std::string::npos) << c.record << "\n" << replayed.output;
    }
}

TEST(CaptureTool, ReplayThatDepartsFromItsRecordFailsAndSaysSo)
{
    const std::string folder = freshFolder("replay-departs");
    ASSERT_EQ(recordScriptedRun(folder).exitCode, 0);
    const std::vector<std::string> lines = readLines(fs::path(folder) / "session.txt");
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> said;
    };
    std::vector<std::string> withoutKey = lines;
    // erase() needs a line that exists. The script of recordScriptedRun() presses F5, so its
    // record has this one.
    withoutKey.erase(std::find(withoutKey.begin(), withoutKey.end(), "key F5"));
    std::vector<std::string> otherSeed = lines;
    // The second line of the record is the seed. Changing it leaves the keys and clock readings
    // alone, so this case has to be caught by the particle state, while the missing key shows in
    // the readings as well.
    otherSeed[1] = "seed 2";
    const Case cases[] = {
        {"a key left out", withoutKey, {"the replay read the clock", "does not match the record"}},
        {"another seed", otherSeed, {"the particle state differs from the record's", "does not match the record"}},
    };
    for (const Case& c : cases) {
        // Both changed records keep the digest of the untouched run, which is what the replay must
        // then fail to match.
        writeLines(fs::path(folder) / "tampered.txt", c.lines, c.lines.size());
        const ProcessResult replayed = captureIn(folder, {"--replay", "tampered.txt"});
        EXPECT_EQ(replayed.exitCode, 1) << c.name << "\n" << replayed.output;
        for (const std::string& part : c.said) {
            EXPECT_NE(replayed.output.find(part), std::string::npos) << c.name << ": expected '" << part << "' in:\n"
                                                                     << replayed.output;
        }
    }
}

TEST(CaptureTool, RecordCutOffAfterALineReplaysToItsLastCompleteFrame)
{
    const std::string folder = freshFolder("replay-cut");
    ASSERT_EQ(recordScriptedRun(folder).exitCode, 0);
    const std::vector<std::string> lines = readLines(fs::path(folder) / "session.txt");
    // Cut in the middle of the frame at 0.3 s, as a kill during the session would.
    const auto frameAt = std::find(lines.begin(), lines.end(), "clock 300");
    // Without this line the arithmetic below would give a count past the end and the record would
    // not be cut at all.
    ASSERT_NE(frameAt, lines.end());
    // The index plus 1 counts the lines up to and including "clock 300", and one more is kept. If
    // that line had index 40, the first 42 lines would be written.
    const std::size_t kept = static_cast<std::size_t>(frameAt - lines.begin()) + 2;
    writeLines(fs::path(folder) / "cut.txt", lines, kept);
    // 270 ms is met by frame 17 at 283 ms, as frame 16 at 267 ms is too early, so the picture
    // asked for is the last frame the cut record can give.
    const ProcessResult replayed = captureIn(folder, {"--replay", "cut.txt", "--frames", "0.27", "--gif", "cut.gif"});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("cut off after line " + std::to_string(kept) + ": replayed 17 frames up to 0.283 s"),
              std::string::npos)
        << "frames at 1/60 s up to 283 ms; the one at 300 ms may lack readings:\n"
        << replayed.output;
    EXPECT_GT(litPixels(readPicture(fs::path(folder) / "frame-0.270.png")), 1000);
    // The animation takes a picture every 20 ms from the first frame at 17 ms: (277 - 17) / 20 + 1
    // = 14. The next would be at 297 ms, past the last frame at 283 ms.
    EXPECT_EQ(summarise(fs::path(folder) / "cut.gif").frames, 14) << "one picture per 20 ms: at 17, 37, .. 277 ms";

    // The whole record has frames up to 0.35 s; the cut one does not.
    const ProcessResult late = captureIn(folder, {"--replay", "cut.txt", "--frames", "0.32"});
    // 320 ms lies between frame 19 at 317 ms and frame 20 at 333 ms. The whole record reaches
    // frame 20, so the refusal comes from the cut and not from the time asked for.
    EXPECT_EQ(late.exitCode, 1) << late.output;
    EXPECT_NE(late.output.find("no replayed frame at or after 0.320 s: the last is at 0.283 s"), std::string::npos)
        << late.output;
}

// A full disk cuts the record in the middle of a line: the session replays up to its last complete
// frame and the replay says where the record was cut. A line broken elsewhere is still refused.
TEST(CaptureTool, RecordCutInItsLastLineReplaysToItsLastCompleteFrameAndABrokenLineIsRefused)
{
    const std::string folder = freshFolder("replay-cut-line");
    ASSERT_EQ(recordScriptedRun(folder).exitCode, 0);
    const std::vector<std::string> lines = readLines(fs::path(folder) / "session.txt");
    // Index of the first line that begins with start. If there is none it is lines.size(), which
    // the check at the top of the loop below turns into a failure.
    const auto first = [&lines](const std::string& start) {
        const auto found = std::find_if(lines.begin(), lines.end(), [&start](const std::string& line) {
            return line.rfind(start, 0) == 0;
        });
        return static_cast<std::size_t>(found - lines.begin());
    };
    // Searched from the end because F3 is pressed twice and the later press, at 0.3 s, is wanted.
    // The distance from there to rend() is the index plus 1, hence the - 1 where it is used: for
    // the very last line the distance is lines.size().
    const auto lastKey = std::find(lines.rbegin(), lines.rend(), "key F3");
    // The key at 0.3 s comes after the frame at 283 ms, and the window's close after the last frame.
    const struct {
        const char* where;
        std::size_t line;      // from 0
        std::size_t bytes;     // of it left
        const char* replayed;  // the frames up to the last one another event follows
    } cuts[] = {
        {"the key's clock line", first("clock 300"), 7, "17 frames up to 0.283 s"},
        {"the key line", static_cast<std::size_t>(lines.rend() - lastKey) - 1, 5, "16 frames up to 0.267 s"},
        {"a state line", first("state "), 50, "21 frames up to 0.350 s"},
        {"a particle line", first("particle "), 30, "21 frames up to 0.350 s"},
        {"the digest", lines.size() - 1, 30, "21 frames up to 0.350 s"},
    };
    for (const auto& cut : cuts) {
        ASSERT_LT(cut.line, lines.size()) << cut.where;
        const fs::path path = fs::path(folder) / "cut.txt";
        // Writes the lines before the cut whole and then the first bytes of the cut one. Seven
        // bytes of "clock 300" are "clock 3", which reads like a complete line with another time;
        // only the missing line break shows that it was cut.
        writeLines(path, lines, cut.line, lines[cut.line].substr(0, cut.bytes));
        const ProcessResult replayed = captureIn(folder, {"--replay", "cut.txt"});
        EXPECT_EQ(replayed.exitCode, 0) << cut.where << "\n" << replayed.output;
        // Messages count lines from 1 while cut.line counts from 0. The replay was given a
        // relative name, yet the message has the full path.
        const std::string said = path.string() + ":" + std::to_string(cut.line + 1) +
                                 ": the record was cut in the middle of this line; replayed up to its last complete "
                                 "frame: " + cut.replayed + ", no digest to compare\n";
        EXPECT_NE(replayed.output.find(said), std::string::npos) << cut.where << ": expected '" << said << "' in:\n"
                                                                 << replayed.output;
    }

    std::vector<std::string> broken = lines;
    const std::size_t line = first("clock 300");
    // This line is broken but ends with a line break and has the rest of the record after it, so
    // it cannot be taken for a record that was cut off.
    broken[line] = "clo";
    writeLines(fs::path(folder) / "broken.txt", broken, broken.size());
    const ProcessResult refused = captureIn(folder, {"--replay", "broken.txt"});
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    // The whole output is compared, so nothing may be printed about replayed frames beside the
    // refusal.
    EXPECT_EQ(refused.output, (fs::path(folder) / "broken.txt").string() + ":" + std::to_string(line + 1) +
                                  ": unknown event 'clo'\n");
}

namespace {

// Runs the capture tool like captureIn, its output into a file of the folder, and returns the
// most memory it held at once (KiB, as the kernel accounts the child), or -1 when it did not exit
// with 0.
long peakMemoryOfCapture(const std::string& folder, std::vector<std::string> arguments)
{
    // Starts the tool with fork() and execv() itself because it needs wait4(), which reports the
    // memory of exactly this child. The usage figures for all children together would give the
    // largest of every run so far and hide a smaller later one.
    arguments.insert(arguments.begin(), {VANTREL_CAPTURE_BINARY, "--data", VANTREL_DATA});
    std::vector<char*> pointers;
    for (std::string& argument : arguments) {
        // These pointers lead into the strings of arguments, so the list must not change again
        // before execv(). The null pointer added after the loop marks the end of the list.
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);
    // Built before the fork, like the argument list, so that the child has only plain system calls
    // to make before it becomes the tool.
    const std::string output = (fs::path(folder) / "output.txt").string();
    const pid_t child = fork();
    if (child == 0) {
        const int file = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The file is opened before chdir(), so its path is resolved from the same place as the
        // parent's even when folder is relative. Any step that fails skips execv().
        if (file >= 0 && dup2(file, STDOUT_FILENO) >= 0 && dup2(file, STDERR_FILENO) >= 0 && chdir(folder.c_str()) == 0) {
            execv(pointers[0], pointers.data());
        }
        // Reached only when the setup or execv() failed. _exit() ends the child without running
        // the test program's exit handlers or writing out its copied output buffers a second time.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // A failed fork is tested first, since wait4() with -1 would wait for any child. WEXITSTATUS
    // has a meaning only after WIFEXITED, so a run ended by a signal is caught before it.
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::ostringstream said;
        said << std::ifstream(output).rdbuf();
        ADD_FAILURE() << "the capture run failed:\n" << said.str();
        return -1;
    }
    return usage.ru_maxrss;
}

} // namespace

// A record is read as it goes: however long it is, the replay holds no more of it than of a short
// one. Each record is long in its own way (many frames, or one frame with many clock readings) and
// replayed only to its first frames, so that the test reads the whole record but draws little.
TEST(CaptureTool, ReplaysMemoryDoesNotGrowWithTheRecordsLength)
{
    const std::string folder = freshFolder("replay-memory");
    const std::string header = "vantrel-session 2\nseed 1\nprogram windowed\neffects flame\nstart\n";
    const struct {
        const char* shape;
        void (*write)(std::ofstream& file, std::size_t length);
        std::size_t shortLength;
        std::size_t longLength;
    } shapes[] = {
        {"frames", [](std::ofstream& file, std::size_t length) {
             // Frame n reads the clock at 16 n ms, so the --until of 0.05 s used below takes in
             // only the frames at 16, 32 and 48 ms, however many follow.
             for (std::size_t frame = 1; frame <= length; ++frame) {
                 file << "frame\nclock " << frame * 16 << '\n';
             }
         }, 10'000, 400'000},
        {"readings of one frame", [](std::ofstream& file, std::size_t length) {
             file << "frame\n";
             for (std::size_t reading = 0; reading < length; ++reading) {
                 file << "clock 16\n";
             }
             // The frame at 100 ms lies past the end of the replay. The last "frame" is there
             // because a frame counts as complete only when another event follows it.
             file << "frame\nclock 100\nframe\n";
         }, 10'000, 2'000'000},
    };
    // A long record held whole takes some 20 bytes of memory per line, tens of MiB for these.
    constexpr long AllowedGrowthKilobytes = 4 * 1024;
    // Held whole at 20 bytes a line, the long records would take about 16 MB (400,000 frames of
    // two lines) and 40 MB (2,000,000 readings), both well above the 4 MiB allowed.
    for (const auto& shape : shapes) {
        long peaks[2] = {};
        for (int run = 0; run < 2; ++run) {
            const fs::path record = fs::path(folder) / "long.txt";
            {
                // The stream lives in a block of its own, so the file is written out and closed
                // before the replay opens it.
                std::ofstream file(record, std::ios::binary);
                file << header;
                shape.write(file, run == 0 ? shape.shortLength : shape.longLength);
            }
            peaks[run] = peakMemoryOfCapture(folder, {"--replay", record.string(), "--until", "0.05"});
            fs::remove(record);
        }
        // A failed run gives -1, and a difference taken with it would mean nothing.
        ASSERT_GT(peaks[0], 0) << shape.shape;
        ASSERT_GT(peaks[1], 0) << shape.shape;
        // Only the growth is judged. What the program and its libraries take anyway is in both
        // peaks and drops out, so the limit does not depend on the machine's graphics libraries.
        EXPECT_LE(peaks[1] - peaks[0], AllowedGrowthKilobytes)
            << shape.shape << ": the short record's replay peaked at " << peaks[0] << " KiB, the long one's at "
            << peaks[1] << " KiB";
    }
}

TEST(CaptureTool, ReplayTakesNoSeedClockOrScriptOfItsOwn)
{
    const std::string folder = freshFolder("replay-options");
    const std::pair<std::string, std::string> cases[] = {
        {"--seed", "3"}, {"--fps", "30"}, {"--script", "0.1:F1"}, {"--battle-screen", "b.png"},
        {"--effects", "tuned.txt"}};
    for (const auto& [option, value] : cases) {
        // No session.txt exists in this folder. Exit code 2 and not 1 therefore shows that the
        // options are refused before the record is looked for.
        const ProcessResult result = runCapture({"--replay", "session.txt", option, value}, folder);
        EXPECT_EQ(result.exitCode, 2) << option << "\n" << result.output;
        EXPECT_NE(result.output.find(option + " cannot go with --replay"), std::string::npos) << result.output;
    }
}

TEST(CaptureTool, UnwritableRecordIsReportedOnceAndTheRunGoesOn)
{
    const std::string folder = freshFolder("record-unwritable");
    const std::string pipe = (fs::path(folder) / "pipe").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0) << pipe;
    const fs::path notRecord = fs::path(folder) / "weapon.txt";
    // A copy of a data file serves both as the file that is no record and as the target of the
    // link, so a tool that did write over it would not damage the game's own data.
    fs::copy_file(fs::path(VANTREL_DATA) / "items" / "weapon.txt", notRecord);
    const std::string link = (fs::path(folder) / "link-to-weapon.txt").string();
    fs::create_symlink(notRecord, link);
    const std::pair<std::string, std::string> cases[] = {
        {(fs::path(folder) / "missing" / "session.txt").string(), "VANTREL_RECORD: cannot write"},
        // Never written: a device takes what it is given, a pipe would stall the start until read.
        {"/dev/full", "VANTREL_RECORD: '/dev/full' is not a regular file (a folder, pipe or device)"},
        {pipe, "VANTREL_RECORD: '" + pipe + "' is not a regular file (a folder, pipe or device)"},
        {folder, "VANTREL_RECORD: '" + folder + "' is not a regular file (a folder, pipe or device)"},
        {notRecord.string(), "VANTREL_RECORD: '" + notRecord.string() + "' is not a session record, so it is not written over"},
        // Not followed, whatever it names: the data file stays as it was (checked below).
        {link, "VANTREL_RECORD: '" + link + "' is a symbolic link, which is not followed"},
        // A terminal would act on the bytes of the name; the message shows them escaped.
        {folder + "/\x1b[31mred\x07/session.txt", "VANTREL_RECORD: cannot write '" + folder + "/\\x1b[31mred\\x07/session.txt'"},
    };
    for (const auto& [path, message] : cases) {
        // The cases share one folder. Without this, a run that drew nothing would pass on the
        // picture of the case before it.
        fs::remove(fs::path(folder) / "frame-0.300.png");
        const RecordingTo recording(path);
        const ProcessResult result = captureIn(folder, {"--script", "0.1:F1", "--frames", "0.3"});
        EXPECT_EQ(result.exitCode, 0) << path << "\n" << result.output;
        // Each expected message has the variable's name in it once, so this count finds a report
        // that is repeated while the run goes on.
        EXPECT_EQ(occurrences(result.output, "VANTREL_RECORD"), 1u) << path << ": once, as\n" << message << "\n"
                                                                     << result.output;
        EXPECT_NE(result.output.find(message), std::string::npos) << result.output;
        EXPECT_GT(litPixels(readPicture(fs::path(folder) / "frame-0.300.png")), 100) << path << ": the run drew on";
    }
    EXPECT_EQ(readLines(notRecord), readLines(fs::path(VANTREL_DATA) / "items" / "weapon.txt")) << "the file was changed";
}

TEST(CaptureTool, RecordMadeWithStandardErrorClosedHoldsNoMessageAndReplays)
{
    const std::string folder = freshFolder("record-closed-stderr");
    const std::string record = (fs::path(folder) / "session.txt").string();
    // An ordinary file under the name given to --out, which makes the frame folder impossible to
    // create and so brings on an error message while the record is open.
    std::ofstream(fs::path(folder) / "not-a-folder") << "";
    {
        // The enclosing block ends the recording before the replay below, which would otherwise
        // run with the same record as its output.
        const RecordingTo recording(record);
        // The frames' folder cannot be made: the message about it goes to the closed stream,
        // which must not be the record's descriptor.
        const ProcessResult run = runCapture({"--data", VANTREL_DATA, "--script", "0.1:F1", "--frames", "0.2", "--out",
                                              "not-a-folder"},
                                             folder, 2);
        // The run fails because of the frame folder, yet the record must be whole: the replay
        // further down still has to match its digest.
        EXPECT_EQ(run.exitCode, 1) << run.output;
    }
    const std::vector<std::string> lines = readLines(record);
    ASSERT_FALSE(lines.empty());
    // A newly opened file gets the lowest free descriptor. With descriptor 2 closed that could be
    // the record, and everything printed to standard error would land among its lines; the tool's
    // messages are known by the word "capture".
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line.find("capture") != std::string::npos; }),
              0) << "a message in the record";
    const ProcessResult replayed = runCapture({"--data", VANTREL_DATA, "--replay", record}, folder);
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("digest matches the record"), std::string::npos) << replayed.output;
}

TEST(CaptureTool, OutputThatIsNoRegularFileIsRefusedAndLeftAsItIs)
{
    const std::string folder = freshFolder("outputs-not-regular");
    const fs::path pipe = fs::path(folder) / "pipe.png";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0) << pipe;
    const fs::path kept = fs::path(folder) / "kept.png";
    // Known text behind the link, so that the end of the test can tell whether a picture was
    // written through it.
    std::ofstream(kept) << "an earlier picture\n";
    const fs::path link = fs::path(folder) / "link.png";
    fs::create_symlink(kept, link);
    fs::create_directories(fs::path(folder) / "frames");
    // Here the folder is a good one and only the name of the picture inside it is taken by a pipe.
    // The check has to be made for each picture and not just for paths named on the command line.
    ASSERT_EQ(mkfifo((fs::path(folder) / "frames" / "frame-0.200.png").c_str(), 0600), 0);
    const std::string notRegular = "it is not a regular file (a folder, pipe or device), so it is left as it is";
    const std::string aLink = "it is a symbolic link, which is left as it is (name the file it points to)";
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--battle-screen", "pipe.png"}, "capture: cannot write '" + folder + "/pipe.png': " + notRegular},
        {{"--battle-screen", "link.png"}, "capture: cannot write '" + folder + "/link.png': " + aLink},
        {{"--gif", "pipe.png", "--until", "0.1"}, "capture: cannot write '" + folder + "/pipe.png': " + notRegular},
        {{"--gif", "link.png", "--until", "0.1"}, "capture: cannot write '" + folder + "/link.png': " + aLink},
        {{"--frames", "0.2", "--out", "frames"}, "capture: cannot write '" + folder + "/frames/frame-0.200.png': " + notRegular},
    };
    for (const auto& [arguments, message] : cases) {
        const ProcessResult result = captureIn(folder, arguments);
        EXPECT_EQ(result.exitCode, 1) << arguments[0] << "\n" << result.output;
        EXPECT_NE(result.output.find(message), std::string::npos) << "expected " << message << "\ngot " << result.output;
    }
    // symlink_status() looks at the name itself, where status() would follow a link. A pipe that
    // had been replaced by a finished picture would show up as a regular file.
    EXPECT_EQ(fs::symlink_status(pipe).type(), fs::file_type::fifo) << "the pipe stays";
    EXPECT_EQ(fs::symlink_status(fs::path(folder) / "frames" / "frame-0.200.png").type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_symlink(link)) << "the link stays";
    EXPECT_EQ(readLines(kept), std::vector<std::string>{"an earlier picture"}) << "what the link names is untouched";
    // A refused output must not leave a partial file either. The loop looks at the entries of the
    // folder itself and does not go down into frames.
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << entry.path() << " left behind";
    }
}

TEST(CaptureTool, WroteLinesShowControlBytesEscaped)
{
    const std::string folder = freshFolder("outputs-escaped");
    const ProcessResult result = captureIn(folder, {"--frames", "0.1", "--out", "\x1b[31mred\x07"});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output.find('\x1b'), std::string::npos) << "a raw escape byte in:\n" << result.output;
    // The doubled backslashes stand for single ones: the tool has to print the four characters
    // \x1b in place of the one control byte.
    EXPECT_NE(result.output.find("/\\x1b[31mred\\x07/frame-0.100.png (frame"), std::string::npos) << result.output;
    // Escaping is for display only; the folder on disk keeps the raw bytes of the name it was
    // given.
    EXPECT_TRUE(fs::exists(fs::path(folder) / "\x1b[31mred\x07" / "frame-0.100.png")) << "the picture under its own name";
}

TEST(CaptureTool, RecordGoesOverAnEarlierRecordAndARelativePathStaysInTheStartingFolder)
{
    const std::string folder = freshFolder("record-path");
    const std::string name = "record-path-session.txt";
    // A run of this test that failed earlier may have left a record in the data folder, which
    // would make the check below fail again for the old reason.
    fs::remove(fs::path(VANTREL_DATA) / name);
    for (int run = 0; run < 2; ++run) {  // the second run writes over the first's record
        const RecordingTo recording(name);
        const ProcessResult result = captureIn(folder, {"--script", "0.1:F1", "--frames", "0.2"});
        EXPECT_EQ(result.exitCode, 0) << result.output;
        // On the second run this also shows that an existing record is recognised as one and may
        // be replaced, unlike the other files that are refused with a message.
        EXPECT_EQ(result.output.find("VANTREL_RECORD"), std::string::npos) << "run " << run << ":\n" << result.output;
    }
    EXPECT_FALSE(fs::exists(fs::path(VANTREL_DATA) / name)) << "the record went into the data folder";
    fs::remove(fs::path(VANTREL_DATA) / name);
    const std::vector<std::string> lines = readLines(fs::path(folder) / name);
    ASSERT_FALSE(lines.empty()) << "no record in the starting folder " << folder;
    EXPECT_EQ(lines.front(), "vantrel-session 2");
    // Each record has one "start" line, so a second run that appended to the file would give 2. A
    // record written over in place without being shortened could also keep lines of the first.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "start"), 1) << "the earlier record was not replaced whole";
}

TEST(CaptureTool, ReplayReadsOnlyARegularFile)
{
    const std::string folder = freshFolder("replay-files");
    const std::string pipe = (fs::path(folder) / "pipe").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0) << pipe;
    // None of these can be read like a record: a pipe without a writer would block when opened and
    // /dev/zero has no end. The refusal has to come before the tool tries to read to the end.
    for (const std::string& path : {pipe, std::string("/dev/zero"), folder}) {
        const ProcessResult result = runCapture({"--replay", path}, folder);
        EXPECT_EQ(result.exitCode, 1) << path << "\n" << result.output;
        EXPECT_EQ(result.output,
                  "cannot read the record '" + path + "': it is not a regular file (a folder, pipe or device)\n");
    }
}

TEST(CaptureTool, DigestThatDiffersWithinTheToleranceSaysWhereOrWhatElseDiffers)
{
    const std::string folder = freshFolder("replay-close");
    ASSERT_EQ(recordScriptedRun(folder).exitCode, 0);
    const std::vector<std::string> lines = readLines(fs::path(folder) / "session.txt");
    // The first live particle of the record, and the first setting of the flame's emitter that is 0.
    const auto particle = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("particle ", 0) == 0;
    });
    ASSERT_NE(particle, lines.end()) << "no live particle in the record";
    const auto state = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("state flame ", 0) == 0;
    });
    ASSERT_NE(state, lines.end()) << "no state of the flame in the record";
    // The state line is split into words so that one setting can be changed and the line joined
    // again. The words are copies, so lines and the iterator state keep the recorded text.
    std::vector<std::string> stateWords;
    std::istringstream split(*state);
    for (std::string word; split >> word;) {
        stateWords.push_back(word);
    }
    // Words 0 and 1 are the names and words 2 to 7 the counts, so the settings begin at word 8.
    constexpr std::size_t FirstSetting = 2 + 6;  // after "state flame" and the six counts
    const auto zero = std::find(stateWords.begin() + FirstSetting, stateWords.end(), "00000000");
    ASSERT_NE(zero, stateWords.end()) << "no setting of the flame is 0: " << *state;
    // Numbered from 0 among the settings, as the message does it: a zero found at word 11 is
    // setting 3. The word is then set to 80000000, the bits of a 32-bit float's -0, which equals 0
    // in value and differs only in its sign bit.
    const std::size_t setting = static_cast<std::size_t>(zero - stateWords.begin()) - FirstSetting;
    *zero = "80000000";
    std::string negativeZero = stateWords.front();
    for (std::size_t word = 1; word < stateWords.size(); ++word) {
        negativeZero += " " + stateWords[word];
    }
    // The three nested searches pass three spaces, so this is the start of the fourth word of the
    // particle line, its first number.
    const std::size_t firstNumber = particle->find(' ', particle->find(' ', particle->find(' ') + 1) + 1) + 1;
    std::string nudged = *particle;
    // The number is written as eight hexadecimal digits, so index 7 is its last. Changing f to 0
    // moves the float by 15 of its smallest steps at most, far within the tolerance.
    nudged[firstNumber + 7] = nudged[firstNumber + 7] == '0' ? '1' : '0';  // the last bits of a float
    std::string otherDigest = lines.back();
    // Either branch gives a digit other than the recorded one, so the digest is certain to differ.
    otherDigest.back() = otherDigest.back() == '0' ? '1' : '0';

    struct Case {
        const char* name;
        std::size_t line;
        std::string text;
        std::string said;
    };
    const Case cases[] = {
        {"the digest alone", lines.size() - 1, otherDigest,
         "every number the record carries is equal bit for bit: the difference lies in the free particle slots"},
        {"a particle number's last bits", static_cast<std::size_t>(particle - lines.begin()), nudged,
         "(largest difference "},
        {"a zero's sign", static_cast<std::size_t>(state - lines.begin()), negativeZero,
         "1 differ in their bits only (0 against -0, or NaNs), first flame emitter setting " + std::to_string(setting) +
             ": recorded 80000000, replayed 00000000"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> tampered = lines;
        tampered[c.line] = c.text;
        // The replay works out its digest from the seed and the events, which are unchanged here.
        // With the recorded digest left in place it would match, and the message about a differing
        // digest could not appear.
        if (c.line != lines.size() - 1) {
            tampered.back() = otherDigest;  // a changed number would change the digest too
        }
        writeLines(fs::path(folder) / "close.txt", tampered, tampered.size());
        const ProcessResult replayed = captureIn(folder, {"--replay", "close.txt"});
        EXPECT_EQ(replayed.exitCode, 0) << c.name << "\n" << replayed.output;
        EXPECT_NE(replayed.output.find("digest differs, but"), std::string::npos) << c.name << "\n" << replayed.output;
        EXPECT_NE(replayed.output.find(c.said), std::string::npos) << c.name << ": expected '" << c.said << "' in:\n"
                                                                   << replayed.output;
        // Such text would be a message that gives a difference but leaves the place where it was
        // found blank.
        EXPECT_EQ(replayed.output.find(", at )"), std::string::npos) << c.name << "\n" << replayed.output;
    }
}

TEST(CaptureTool, ReplayGifIsHalfSizeByDefaultAndOpensInAViewer)
{
    const std::string folder = freshFolder("replay-gif");
    ASSERT_EQ(recordScriptedRun(folder).exitCode, 0);
    const ProcessResult replayed = captureIn(folder, {"--replay", "session.txt", "--gif", "seen.gif"});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    const GifSummary seen = summarise(fs::path(folder) / "seen.gif");
    EXPECT_EQ(seen.width, 400);
    EXPECT_EQ(seen.height, 300);
    const std::string identify = "identify " + (fs::path(folder) / "seen.gif").string() + " > /dev/null 2>&1";
    // The viewer check runs only where the identify program is installed; elsewhere the sizes read
    // through giflib are all that is tested.
    if (std::system("command -v identify > /dev/null 2>&1") == 0) {
        EXPECT_EQ(std::system(identify.c_str()), 0) << identify;
    }
    // Naming the scale must win over the replay's default, so scale 1 gives the full width of 800.
    const ProcessResult full = captureIn(folder, {"--replay", "session.txt", "--gif", "full.gif", "--gif-scale", "1"});
    ASSERT_EQ(full.exitCode, 0) << full.output;
    EXPECT_EQ(summarise(fs::path(folder) / "full.gif").width, 800);
}

namespace {

// Sets or unsets an environment variable for the processes started while it lives, and unsets
// it again afterwards.
class Switched {
public:
    Switched(const char* name, bool on) : variable(name)
    {
        if (on) {
            setenv(variable, "1", 1);
        } else {
            // Off means removed, not just left alone: the variable may be set in the environment
            // the tests were started from.
            unsetenv(variable);
        }
    }
    ~Switched() { unsetenv(variable); }
    Switched(const Switched&) = delete;
    Switched& operator=(const Switched&) = delete;

private:
    // Only the pointer is kept, so the name passed in has to outlive the object, whose destructor
    // uses it again.
    const char* variable;
};

} // namespace

// The tool draws the game's own frame, so its run shows what each switch makes the frame write.
TEST(CaptureTool, ReadyLineAndFrameStatisticsFollowOnlyTheirOwnSwitches)
{
    struct Case {
        bool ready, stats;
    };
    // All four combinations are run, so a switch that also turns on the other's report, or needs
    // the other to work, is found.
    const Case cases[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    const std::string folder = freshFolder("frame-reports");
    for (const Case& c : cases) {
        // Made anew in each round and destroyed at its end, so no setting carries over to the next
        // case.
        const Switched ready(ReadySignal::Switch, c.ready);
        const Switched stats(FrameStats::Switch, c.stats);
        const ProcessResult result = captureIn(folder, {"--fps", "10", "--frames", "0.2"});
        const std::string shown = std::string("ready ") + (c.ready ? "on" : "off") + ", statistics " +
                                  (c.stats ? "on" : "off") + ":\n" + result.output;
        ASSERT_EQ(result.exitCode, 0) << shown;
        // The line break is part of the search, so the ready line must end exactly there, with
        // nothing added after its text.
        EXPECT_EQ(occurrences(result.output, std::string(ReadySignal::Line) + "\n"), c.ready ? 1u : 0u) << shown;
        EXPECT_EQ(occurrences(result.output, "frame-stats: first frame presented "), c.stats ? 1u : 0u) << shown;
        // With statistics on, only the line about the first frame is counted, as further lines may
        // follow it. With them off, no line of the kind may appear at all.
        if (!c.stats) {
            EXPECT_EQ(occurrences(result.output, "frame-stats:"), 0u) << shown;
        }
    }
}
