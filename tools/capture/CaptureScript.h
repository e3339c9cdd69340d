// The script of a capture run: what happens to the window, and when.
#pragma once

#include "base/Platform.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class ScriptAction { Press, Close };

struct ScriptEvent {
    std::uint32_t milliseconds = 0;  // time of the event on the driven clock
    ScriptAction action = ScriptAction::Press;
    Key key = Key::Other;            // the key pressed; Other for a close
};

// The longest time a script or a frame request may name, so that a run stays bounded.
inline constexpr std::uint32_t MaxCaptureMilliseconds = 3600u * 1000u;

// Reads a non-negative number of seconds ("0.2", "3", "1.25") into whole milliseconds, rounded
// to the nearest; false for anything else or past MaxCaptureMilliseconds.
bool parseSeconds(std::string_view text, std::uint32_t& milliseconds);

// The words a script's KEY may be, for messages and the usage: the effects' keys, or close.
std::string scriptKeys();

// Reads "TIME:KEY" items separated by blanks ("0.2:F1 0.5:F3 4:close"); KEY is the key of an
// effect (particles/EffectTable) or close, in any case. The events come out sorted by time, keeping the given order among equal times.
// False with a one-line reason in error when an item is malformed.
bool parseScript(std::string_view text, std::vector<ScriptEvent>& events, std::string& error);
