// The capture tool's command line, scripts and frame times.
#include "tools/capture/CaptureOptions.h"
#include "tools/capture/FrameSchedule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the capture tool's option parser, script reader, time reader and frame schedule by
// calling them directly, without starting the tool. Command-line cases send a list of words
// through parse() and look at what comes back: ok() and error tell whether the words were
// accepted, and options holds the values read. Requested frames, script events and schedule
// readings are compared as whole milliseconds, so no test needs a tolerance. The tests share no
// state and can run in any order.
ParsedOptions parse(const std::vector<std::string>& arguments) { return parseCaptureOptions(arguments); }

} // namespace

TEST(CaptureOptions, FullCommandLineIsRead)
{
    // The script is out of order, has a lower-case key and a double space, so one argument tests
    // sorting, case and splitting: the events must come back at 200, 500 and 1000 ms.
    const ParsedOptions parsed = parse({"--seed", "7", "--fps", "30", "--script", "0.5:F3 0.2:f1  1:F5", "--frames",
                                        "0.3,0.6,1.2", "--out", "shots/", "--gif", "run.gif", "--gif-scale", "2",
                                        "--battle-screen", "battle.png", "--data", "data", "--until", "4",
                                        "--effects", "tuned.txt"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const CaptureOptions& options = parsed.options;
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.fps, 30);
    // Asserted, not expected: the lines below index three events, and a shorter script would be
    // read past its end.
    ASSERT_EQ(options.script.size(), 3u);
    EXPECT_EQ(options.script[0].milliseconds, 200u) << "sorted by time";
    EXPECT_EQ(options.script[0].key, Key::F1) << "key names in any case";
    EXPECT_EQ(options.script[1].key, Key::F3);
    EXPECT_EQ(options.script[2].key, Key::F5);
    EXPECT_EQ(options.frames, (std::vector<std::uint32_t>{300, 600, 1200}));
    EXPECT_EQ(options.outDir, "shots/");
    EXPECT_EQ(options.gifPath, "run.gif");
    EXPECT_EQ(options.gifScale, 2);
    EXPECT_EQ(options.battleScreenPath, "battle.png");
    EXPECT_EQ(options.dataDir, "data");
    EXPECT_EQ(options.untilMilliseconds, 4000u);
    EXPECT_EQ(options.effectsPath, "tuned.txt");
}

TEST(CaptureOptions, DefaultsAreSeedOneSixtyFramesAndTheCurrentFolders)
{
    // One output has to be asked for, as a command line without any is refused with "nothing to
    // capture".
    const ParsedOptions parsed = parse({"--frames", "1"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.options.seed, 1u);
    EXPECT_EQ(parsed.options.fps, 60);
    EXPECT_EQ(parsed.options.outDir, ".");
    EXPECT_TRUE(parsed.options.dataDir.empty());
    EXPECT_TRUE(parsed.options.script.empty());
    EXPECT_TRUE(parsed.options.gifPath.empty());
}

TEST(CaptureOptions, WrongArgumentsAreRefusedWithTheirReason)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string reasonContains;
    };
    // Several cases sit just past a limit: rates of 0 and 1001, and a seed of 4294967296, which is
    // 2^32 and one more than 32 bits hold. In the last case the frames fall 100 ms apart, so the
    // first one at or after 990 ms is at 1000 ms, the close's own time; the request is refused
    // although it lies before the close.
    const Case cases[] = {
        {{}, "nothing to capture"},
        {{"--out", "shots"}, "nothing to capture"},
        {{"--frames"}, "--frames wants a value"},
        {{"--frames", "1", "--fps", "0"}, "--fps wants"},
        {{"--frames", "1", "--fps", "1001"}, "--fps wants"},
        {{"--frames", "1", "--fps", "25.5"}, "--fps wants"},
        {{"--frames", "1", "--seed", "-3"}, "--seed wants"},
        {{"--frames", "1", "--seed", "4294967296"}, "--seed wants"},
        {{"--frames", "0.3,,1"}, "--frames wants"},
        {{"--frames", "0.3,"}, "--frames wants"},
        {{"--frames", "-1"}, "--frames wants"},
        {{"--frames", "1", "--script", "0.2:Escape"}, "names no key"},
        {{"--frames", "1", "--script", "F1"}, "is not TIME:KEY"},
        {{"--frames", "1", "--script", "x:F1"}, "no valid time"},
        {{"--frames", "1", "--gif-scale", "9"}, "--gif-scale wants"},
        {{"--frames", "1", "--out", ""}, "--out wants a path"},
        {{"--frames", "1", "--effects", ""}, "--effects wants a path"},
        {{"--frames", "1", "--colour", "red"}, "unknown option '--colour'"},
        {{"--frames", "1", "stray"}, "unexpected argument 'stray'"},
        {{"--frames", "0.5,2", "--script", "1:close"}, "frame 2.000 is never drawn: the close at 1.000 comes first"},
        // The close is delivered before the frame at its own time, so that frame is not drawn either.
        {{"--frames", "1", "--script", "1:close"}, "frame 1.000 is never drawn"},
        {{"--frames", "0.99", "--fps", "10", "--script", "1:close"}, "frame 0.990 is never drawn"},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = parse(c.arguments);
        std::string shown;
        // Each argument is put in brackets so that an empty one can be seen in a failure: --out
        // with no text shows as [--out] [].
        for (const std::string& argument : c.arguments) {
            shown += "[" + argument + "] ";
        }
        EXPECT_FALSE(parsed.ok()) << shown;
        EXPECT_NE(parsed.error.find(c.reasonContains), std::string::npos)
            << shown << ": expected a reason containing '" << c.reasonContains << "', got '" << parsed.error << "'";
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << "one line: " << parsed.error;
    }
}

TEST(CaptureOptions, FramesBeforeACloseAreAccepted)
{
    // At 10 frames per second 900 ms is itself a frame's time, one frame before the close at 1000
    // ms. This is the accepted neighbour of the refused 0.99 above.
    const ParsedOptions parsed = parse({"--frames", "0.9", "--fps", "10", "--script", "1:close"});
    EXPECT_TRUE(parsed.ok()) << parsed.error;
}

TEST(CaptureOptions, ReplayGifIsHalfSizeUnlessTheScaleIsGivenAndTheUsageSaysSo)
{
    struct Case {
        std::vector<std::string> arguments;
        int scale;
    };
    // The third case gives the scale before --replay: the replay's default of 2 must not replace a
    // scale that was already given, whatever the order of the options. Without --replay the scale
    // stays 1.
    const Case cases[] = {
        {{"--replay", "s.txt", "--gif", "seen.gif"}, 2},
        {{"--replay", "s.txt", "--gif", "seen.gif", "--gif-scale", "1"}, 1},
        {{"--gif-scale", "3", "--replay", "s.txt", "--gif", "seen.gif"}, 3},
        {{"--gif", "run.gif"}, 1},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = parse(c.arguments);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        EXPECT_EQ(parsed.options.gifScale, c.scale) << c.arguments.front() << " " << c.arguments.size() << " arguments";
    }
    const std::string usage = captureUsage();
    // The search for the scale option starts at the replay's own entry, so that a mention earlier
    // in the usage text does not satisfy the test.
    const std::size_t replayLine = usage.find("--replay FILE");
    ASSERT_NE(replayLine, std::string::npos) << usage;
    EXPECT_NE(usage.find("[--gif-scale N]", replayLine), std::string::npos) << "the replay's usage lacks --gif-scale:\n"
                                                                           << usage;
}

TEST(CaptureOptions, HelpNeedsNothingElse)
{
    const ParsedOptions parsed = parse({"--help"});
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_TRUE(parsed.options.help);
}

TEST(CaptureScript, SecondsAreReadToTheNearestMillisecond)
{
    struct Case {
        const char* text;
        bool ok;
        std::uint32_t milliseconds;
    };
    // Rounding is to the nearest millisecond: 0.0004 s is 0.4 ms and gives 0, 0.0006 s is 0.6 ms
    // and gives 1. An hour is accepted and one millisecond more is not. Signs, exponents, inf and
    // hexadecimal are refused although the C library's number readers take them.
    const Case cases[] = {
        {"0", true, 0},       {"0.2", true, 200},    {"1.25", true, 1250}, {"3", true, 3000},
        {"0.0004", true, 0},  {"0.0006", true, 1},   {".5", true, 500},    {"3600", true, 3600000},
        {"3600.001", false, 0}, {"", false, 0},      {".", false, 0},      {"-1", false, 0},
        {"+1", false, 0},     {"1e3", false, 0},     {"inf", false, 0},    {"0x10", false, 0},
        {"1.2.3", false, 0},  {"1 ", false, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a call that returns true without storing a result
        // is noticed. What a refused text leaves here is not checked.
        std::uint32_t milliseconds = 99999;
        EXPECT_EQ(parseSeconds(c.text, milliseconds), c.ok) << "'" << c.text << "'";
        if (c.ok) {
            EXPECT_EQ(milliseconds, c.milliseconds) << "'" << c.text << "'";
        }
    }
}

TEST(CaptureScript, EventsKeepTheirOrderAmongEqualTimes)
{
    std::vector<ScriptEvent> events;
    std::string error;
    // Three keys share the time 1 s and must stay in written order, F2, F1, F4; a sort that is not
    // stable could swap them. The tab and the line break separate events just as a space does.
    ASSERT_TRUE(parseScript("1:F2 0.5:close 1:F1\t1:F4\n0.1:F3", events, error)) << error;
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].milliseconds, 100u);
    EXPECT_EQ(events[1].action, ScriptAction::Close);
    EXPECT_EQ(events[2].key, Key::F2);
    EXPECT_EQ(events[3].key, Key::F1);
    EXPECT_EQ(events[4].key, Key::F4);
    for (std::size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(events[i].milliseconds, 1000u);
        EXPECT_EQ(events[i].action, ScriptAction::Press);
    }

    // events still holds the five from the call before, so this also checks that parseScript()
    // empties the list it is given.
    EXPECT_TRUE(parseScript("   ", events, error)) << "a blank script is an empty one";
    EXPECT_TRUE(events.empty());
}

TEST(FrameSchedule, FrameKIsDrawnAtKOverFpsSecondsRoundedToTheMillisecond)
{
    // Frame 1 falls at 1000 / 60 = 16.67 ms and is rounded to 17, frame 2 at 33.33 ms to 33. A
    // reading of 17 is therefore met by frame 1, while 18 has to wait for frame 2.
    const FrameSchedule sixty(60);
    EXPECT_EQ(sixty.milliseconds(1), 17u);
    EXPECT_EQ(sixty.milliseconds(2), 33u);
    EXPECT_EQ(sixty.milliseconds(18), 300u);
    EXPECT_EQ(sixty.milliseconds(60), 1000u);
    EXPECT_EQ(sixty.firstFrameAtOrAfter(0), 1u) << "no frame is drawn at 0";
    EXPECT_EQ(sixty.firstFrameAtOrAfter(17), 1u);
    EXPECT_EQ(sixty.firstFrameAtOrAfter(18), 2u);
    EXPECT_EQ(sixty.firstFrameAtOrAfter(300), 18u);
    EXPECT_EQ(sixty.firstFrameAtOrAfter(301), 19u);
    EXPECT_EQ(FrameSchedule(1000).firstFrameAtOrAfter(1234), 1234u);
}

TEST(FrameSchedule, FirstFrameAtOrAfterIsTheEarliestSuchFrameAtAnyRate)
{
    for (int fps : {1, 7, 24, 25, 30, 59, 60, 144, 999}) {
        const FrameSchedule schedule(fps);
        for (std::uint32_t reading = 0; reading <= 5000; reading += 7) {
            const std::uint32_t frame = schedule.firstFrameAtOrAfter(reading);
            ASSERT_GE(frame, 1u);
            ASSERT_GE(schedule.milliseconds(frame), reading) << fps << " fps, " << reading << " ms";
            // The two bounds pin the answer: the frame is not too early, and the one before it
            // would be. Frame 1 has no frame before it, so the second bound is left out there.
            if (frame > 1) {
                ASSERT_LT(schedule.milliseconds(frame - 1), reading) << fps << " fps, " << reading << " ms";
            }
        }
    }
}

TEST(CaptureOptions, FramePicturesAreNamedAfterTheRequestedTime)
{
    // The milliseconds are padded to three digits, so 0 still gives 0.000, and 12345 splits into
    // 12 seconds and 345 milliseconds.
    EXPECT_EQ(frameFileName(300), "frame-0.300.png");
    EXPECT_EQ(frameFileName(0), "frame-0.000.png");
    EXPECT_EQ(frameFileName(12345), "frame-12.345.png");
}
