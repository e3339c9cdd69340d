// How the page runs, read from its query string. With no query it plays live: the browser's
// clock, the user's keys. With seed, fps, script and stop it replays a fixed run as the capture
// tool does, e.g. ?seed=7&fps=60&script=0.2:F1+0.5:F3&stop=2 draws frame after frame on a driven
// clock, presses the keys at their times and stops on the first frame at or after `stop`.
// gather=0 draws every immediate-mode primitive on its own, to measure what gathering saves.
#pragma once

#include "base/Platform.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct PageOptions {
    struct Press {
        std::uint32_t milliseconds = 0;  // on the driven clock
        Key key = Key::Other;            // a key of base/Platform.h's KeyNames, never Other
    };
    static constexpr int DefaultFps = 60;                        // frames per second of a driven run
    static constexpr std::uint32_t MaxMilliseconds = 3600000u;   // the longest driven run

    bool driven = false;           // any of seed, fps, script or stop was given
    bool seeded = false;           // seed was given
    std::uint32_t seed = 0;
    int fps = DefaultFps;          // 1..1000
    std::vector<Press> script;     // sorted by time, equal times in the given order
    std::uint32_t stopMilliseconds = 0;
    bool gather = true;            // immediate-mode primitives are gathered into few draws
};

// Reads the query (without '?'); unknown names are ignored. False with a one-line reason in
// error for a value that does not read.
bool parsePageOptions(std::string_view query, PageOptions& options, std::string& error);

// The time of a driven run's frame (1 is the first), rounded to whole milliseconds.
std::uint32_t frameMilliseconds(int fps, std::uint32_t frame);
