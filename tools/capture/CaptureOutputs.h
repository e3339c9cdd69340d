// The outputs a capture or replay run writes, made ready before its first frame so that a run
// that could not keep its pictures stops before it starts.
#pragma once

#include "tools/capture/CaptureOptions.h"
#include "tools/capture/GifRecorder.h"

#include <string>

// A path as capture's messages show it: in single quotes, its control bytes and invisible
// characters escaped as the record's text is.
std::string shownPath(const std::string& path);

// The path as a "wrote" line shows it: escaped the same way, unquoted.
std::string writtenPath(const std::string& path);

// Makes the frames' folder when frames are asked for and opens the GIF when one is, with the
// given delay between its pictures (hundredths of a second). Returns what went wrong, or empty.
std::string prepareCaptureOutputs(const CaptureOptions& options, GifRecorder& gif, int gifDelay);
