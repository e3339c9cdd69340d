// The outputs a capture or replay run writes, made ready before its first frame so that a run
// that could not keep its pictures stops before it starts.
#pragma once

#include "tools/capture/CaptureOptions.h"
#include "tools/capture/GifRecorder.h"

#include <string>

// Makes the frames' folder when frames are asked for and opens the GIF when one is, with the
// given delay between its pictures (hundredths of a second). Returns what went wrong, or empty.
std::string prepareCaptureOutputs(const CaptureOptions& options, GifRecorder& gif, int gifDelay);
