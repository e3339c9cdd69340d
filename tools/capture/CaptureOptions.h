// The command line of the capture tool.
#pragma once

#include "tools/capture/CaptureScript.h"

#include <cstdint>
#include <string>
#include <vector>

struct CaptureOptions {
    std::uint32_t seed = 1;                  // random seed given to the game after its own
    int fps = 60;                            // frames per second of the driven clock, 1..1000
    std::vector<ScriptEvent> script;         // sorted by time
    std::vector<std::uint32_t> frames;       // requested frame times, milliseconds, as given
    std::string outDir = ".";                // folder of the frame pictures
    std::string gifPath;                     // animated GIF of the whole run; empty: none
    int gifScale = 1;                        // the GIF is this many times smaller on each side, 1..8
    std::string battleScreenPath;            // picture of the battle screen; empty: none
    std::string dataDir;                     // folder the game reads from; empty: the current one
    std::uint32_t untilMilliseconds = 0;     // the run lasts at least this long
    std::string replayPath;                  // session record to replay instead of a script; empty: none
    std::string effectsPath;                 // effect settings file laid over the presets; empty: none
    bool help = false;                       // only print the usage
};

struct ParsedOptions {
    CaptureOptions options;
    std::string error;  // one line; empty when the arguments were good

    bool ok() const { return error.empty(); }
};

// Reads the arguments that follow the program name.
ParsedOptions parseCaptureOptions(const std::vector<std::string>& arguments);

// The usage text, several lines ending in a newline.
const char* captureUsage();

// The file name of the picture of a requested frame time: "frame-0.300.png" for 300 ms.
std::string frameFileName(std::uint32_t milliseconds);
