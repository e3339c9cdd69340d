// The frames' folder and the GIF of a run.
#include "tools/capture/CaptureOutputs.h"

#include "base/Constants.h"
#include "base/MessageText.h"

#include <filesystem>
#include <system_error>

std::string shownPath(const std::string& path) { return messagetext::quoted(path); }

std::string writtenPath(const std::string& path) { return messagetext::escaped(path); }

std::string prepareCaptureOutputs(const CaptureOptions& options, GifRecorder& gif, int gifDelay)
{
    if (!options.frames.empty()) {
        std::error_code status;
        // Its return value is also false for a folder that already exists, so status and
        // is_directory decide instead.
        std::filesystem::create_directories(options.outDir, status);
        if (status || !std::filesystem::is_directory(options.outDir, status)) {
            return "cannot make the folder " + shownPath(options.outDir) + (status ? ": " + status.message() : "");
        }
    }
    if (!options.gifPath.empty()) {
        const int side = options.gifScale;
        // Whole division drops the remainder: 800 x 600 at scale 3 opens a GIF of 266 x 200. The
        // divisor is at least 1 because the option parser refuses 0.
        if (!gif.open(options.gifPath, constants::WindowWidth / side, constants::WindowHeight / side, gifDelay)) {
            return "cannot write " + shownPath(options.gifPath) + ": " + gif.error();
        }
    }
    return {};
}
