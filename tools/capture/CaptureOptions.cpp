// Parsing and checking of the capture tool's command line.
#include "tools/capture/CaptureOptions.h"

#include "tools/capture/FrameSchedule.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>

namespace {

// The --fps message and the usage text spell this limit out by hand as 1..1000, so a new value has
// to go there too.
constexpr int MaxFps = 1000;       // frames per second: one frame per clock tick
constexpr int MaxGifScale = 8;
// A replay's GIF shows the recorded time in 50 pictures a second, however fast the session drew:
// a minute of play makes 3000 pictures. At half size each takes a quarter of the bytes and of the
// memory a viewer needs, which keeps a played session's GIF one that viewers open.
constexpr int ReplayGifScale = 2;

// Accepts plain digits only, with the whole text used up and both low and high allowed. A number
// that parses but lies out of range is still stored in value, so callers use it only after a true
// return.
bool parseWhole(std::string_view text, long long low, long long high, long long& value)
{
    // from_chars takes a minus sign for a signed type, so "-0" would otherwise pass as 0.
    if (text.empty() || text.front() == '+' || text.front() == '-') {
        return false;
    }
    // For "12x" the parse stops at the x, so end falls short of the text's end; a number too big
    // for long long shows in status.
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    return status == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

// Appends the times in the order given, neither sorted nor freed of duplicates. A bad item ends
// the parse with the earlier ones already in the vector.
bool parseFrameList(std::string_view text, std::vector<std::uint32_t>& frames)
{
    std::size_t at = 0;
    while (true) {
        // For "0.3,0.6" the first comma is at 3, which gives "0.3" and moves at to 4; no comma
        // follows, so "0.6" is the last item. After a trailing comma, at equals the text's size,
        // which substr allows, and the item is empty.
        const std::size_t comma = text.find(',', at);
        const std::string_view item = text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at);
        std::uint32_t milliseconds = 0;
        if (!parseSeconds(item, milliseconds)) {
            return false;
        }
        frames.push_back(milliseconds);
        if (comma == std::string_view::npos) {
            return true;
        }
        at = comma + 1;
    }
}

// Integer arithmetic keeps the three decimals exact: 1200 gives "1.200" and 50 gives "0.050".
std::string secondsText(std::uint32_t milliseconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%u.%03u", milliseconds / 1000u, milliseconds % 1000u);
    return text;
}

// Applies one option with its value; returns the reason when it is wrong.
std::string applyOption(std::string_view name, std::string_view value, CaptureOptions& options)
{
    long long number = 0;
    if (name == "--seed") {
        if (!parseWhole(value, 0, 4294967295LL, number)) {
            return "--seed wants a whole number 0..4294967295, not '" + std::string(value) + "'";
        }
        // The upper bound is the largest 32-bit value, so the cast loses nothing.
        options.seed = static_cast<std::uint32_t>(number);
    } else if (name == "--fps") {
        if (!parseWhole(value, 1, MaxFps, number)) {
            return "--fps wants a whole number 1..1000, not '" + std::string(value) + "'";
        }
        options.fps = static_cast<int>(number);
    } else if (name == "--script") {
        std::string error;
        if (!parseScript(value, options.script, error)) {
            return "--script: " + error;
        }
    } else if (name == "--frames") {
        // parseFrameList only appends, so without this a second --frames would add to the first
        // list instead of replacing it.
        options.frames.clear();
        if (!parseFrameList(value, options.frames)) {
            return "--frames wants seconds separated by commas, like 0.3,0.6,1.2, not '" + std::string(value) + "'";
        }
    } else if (name == "--until") {
        if (!parseSeconds(value, options.untilMilliseconds)) {
            return "--until wants a time in seconds, not '" + std::string(value) + "'";
        }
    } else if (name == "--gif-scale") {
        if (!parseWhole(value, 1, MaxGifScale, number)) {
            return "--gif-scale wants a whole number 1..8, not '" + std::string(value) + "'";
        }
        options.gifScale = static_cast<int>(number);
    } else if (value.empty()) {
        // The options tested after this one all take a path, so one check serves them. An empty
        // gifPath or replayPath stands for an option that was not given, and storing one would
        // silently drop the request.
        return std::string(name) + " wants a path";
    } else if (name == "--out") {
        options.outDir = value;
    } else if (name == "--gif") {
        options.gifPath = value;
    } else if (name == "--battle-screen") {
        options.battleScreenPath = value;
    } else if (name == "--data") {
        options.dataDir = value;
    } else if (name == "--replay") {
        options.replayPath = value;
    } else if (name == "--effects") {
        options.effectsPath = value;
    } else {
        return "unknown option '" + std::string(name) + "'";
    }
    return {};
}

// Holds the same names as the branches of applyOption. A new option has to be added to both: with
// a branch alone it is still turned away as unknown before applyOption sees it.
bool takesValue(std::string_view name)
{
    for (std::string_view known : {"--seed", "--fps", "--script", "--frames", "--until", "--gif-scale", "--out", "--gif",
                                   "--battle-screen", "--data", "--replay", "--effects"}) {
        if (name == known) {
            return true;
        }
    }
    return false;
}

// The checks that need all options at once; given holds the names of the options on the line.
std::string checkTogether(const CaptureOptions& options, const std::vector<std::string_view>& given)
{
    if (!options.replayPath.empty()) {
        // A record brings its own seed, clock and events; with nothing to write it still compares.
        for (std::string_view name : given) {
            // Looks at the names on the line rather than at the values, so "--seed 1" is refused
            // too although it equals the default.
            if (name == "--seed" || name == "--fps" || name == "--script") {
                return std::string(name) + " cannot go with --replay: the record gives the seed, the clock and the events";
            }
            if (name == "--battle-screen") {
                return "--battle-screen cannot go with --replay: a replay draws the recorded frames only";
            }
            if (name == "--effects") {
                return "--effects cannot go with --replay: a record holds the settings its game had, and the "
                       "replay gives them where the record does";
            }
        }
        return {};
    }
    // --until, --script or --effects alone is not enough, as none of them names a picture to
    // write.
    if (options.frames.empty() && options.gifPath.empty() && options.battleScreenPath.empty()) {
        return "nothing to capture: give --frames, --gif or --battle-screen";
    }
    // Nothing is drawn once the close is delivered, which is before the frame at or after its time.
    const FrameSchedule schedule(options.fps);
    for (const ScriptEvent& event : options.script) {
        if (event.action != ScriptAction::Close) {
            continue;
        }
        // Frame numbers are compared, not times. At 10 fps a close at 0.250 falls before frame 3,
        // drawn at 0.300; a picture asked for at 0.210 also needs frame 3 and is refused although
        // its time is earlier, while one at 0.200 gets frame 2 and passes.
        const std::uint32_t closingFrame = schedule.firstFrameAtOrAfter(event.milliseconds);
        for (std::uint32_t frame : options.frames) {
            if (schedule.firstFrameAtOrAfter(frame) >= closingFrame) {
                return "frame " + secondsText(frame) + " is never drawn: the close at " + secondsText(event.milliseconds) +
                       " comes first";
            }
        }
        // The script is sorted by time, so the first close is the one that ends the run and later
        // ones change nothing.
        break;
    }
    return {};
}

} // namespace

ParsedOptions parseCaptureOptions(const std::vector<std::string>& arguments)
{
    ParsedOptions parsed;
    // Views into the strings of arguments, which outlive this call; given must not be kept beyond
    // it.
    std::vector<std::string_view> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        given.push_back(name);
        if (name == "--help" || name == "-h") {
            // Returns with no error and without the joint checks, so ok() is true and the caller
            // has to look at help itself. A mistake earlier on the line is reported instead, since
            // the arguments are read from left to right.
            parsed.options.help = true;
            return parsed;
        }
        if (!takesValue(name)) {
            // rfind with position 0 tests for a leading "--"; "-x" therefore counts as an
            // unexpected argument.
            parsed.error = name.rfind("--", 0) == 0 ? "unknown option '" + name + "'" : "unexpected argument '" + name + "'";
            return parsed;
        }
        if (i + 1 >= arguments.size()) {
            parsed.error = name + " wants a value";
            return parsed;
        }
        // The next argument is taken as the value whatever it looks like: "--out --help" names a
        // folder "--help" and prints no usage. The increment keeps the loop from reading the value
        // as an option.
        parsed.error = applyOption(name, arguments[++i], parsed.options);
        if (!parsed.ok()) {
            return parsed;
        }
    }
    parsed.error = checkTogether(parsed.options, given);
    // Tests whether the option was given, not whether the scale is 1, so an explicit "--gif-scale
    // 1" keeps a replay's GIF at full size.
    if (!parsed.options.replayPath.empty() && std::find(given.begin(), given.end(), "--gif-scale") == given.end()) {
        parsed.options.gifScale = ReplayGifScale;
    }
    return parsed;
}

const char* captureUsage()
{
    // Built on the first call and kept for the life of the program, so the returned pointer stays
    // valid. The key list comes from scriptKeys(), but defaults and limits are written out here
    // and have to follow CaptureOptions and the constants above.
    static const std::string usage = std::string("usage: capture [--data DIR] [--seed N] [--fps N] [--script \"T:KEY ...\"] [--until T]\n"
           "               [--frames T,T,...] [--out DIR] [--gif FILE [--gif-scale N]] [--battle-screen FILE]\n"
           "               [--effects FILE]\n"
           "       capture [--data DIR] --replay FILE [--until T] [--frames T,...] [--out DIR]\n"
           "               [--gif FILE [--gif-scale N]]\n"
           "Runs the game offscreen at 800 x 600 on a clock of its own and writes what it shows.\n"
           "  --data DIR           the game's data folder (default: the current folder)\n"
           "  --seed N             random seed (default 1)\n"
           "  --fps N              frames per second of the run, 1..1000 (default 60); frame k is drawn at k/N s\n"
           "  --script \"T:KEY ...\" at T seconds, presses of a key (") + scriptKeys() + "), each delivered\n"
           "                       before the first frame at or after T\n"
           "  --until T            run at least until T seconds\n"
           "  --frames T,T,...     write the first frame at or after each T as DIR/frame-T.png (T with 3 decimals)\n"
           "  --out DIR            folder of the frame pictures, made when missing (default: the current folder)\n"
           "  --gif FILE           write every frame of the run as an animated GIF, each shown 1/N s\n"
           "                       (GIF counts in hundredths: at least 0.02 s, so above 50 fps it plays slower)\n"
           "  --gif-scale N        shrink the GIF N times on each side, 1..8 (default 1; 2 for --replay)\n"
           "  --battle-screen FILE draw the battle view and the move menu made by the set-up, as PNG\n"
           "                       (it shows no effect, so --effects does not change it)\n"
           "  --effects FILE       draw the effects with an effect settings file's settings over their\n"
           "                       presets; a file with any problem is refused, its problems said, before\n"
           "                       anything is drawn or written (exit 1)\n"
           "  --replay FILE        replay a session record written under VANTREL_RECORD instead (a regular\n"
           "                       file of at most 128 MiB): its seed, clock readings, keys, sizes and settings;\n"
           "                       --frames and --until name recorded times, --gif shows the recorded time\n"
           "                       at its own pace, 50 pictures a second at 400 x 300 unless --gif-scale\n"
           "                       says otherwise; the particle digest at the end is compared with the\n"
           "                       record's (exit 1 when it differs)\n"
           "A relative VANTREL_RECORD path stays in the folder capture was started in, whatever --data says.\n";
    return usage.c_str();
}

// Named after the requested time, not the drawn frame's, so two requests that fall on the same
// frame still get a file each.
std::string frameFileName(std::uint32_t milliseconds) { return "frame-" + secondsText(milliseconds) + ".png"; }
