// The capture tool's entry point: arguments, the move into the data folder, the run.
#include "tools/capture/CaptureOptions.h"
#include "tools/capture/CaptureRun.h"
#include "tools/capture/DataFolder.h"
#include "tools/capture/ReplayRun.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {
constexpr int UsageError = 2;   // exit code for wrong arguments
constexpr int RunFailure = 1;   // exit code for a failure while running
} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParsedOptions parsed = parseCaptureOptions(arguments);
    if (!parsed.ok()) {
        std::fprintf(stderr, "capture: %s\n%s", parsed.error.c_str(), captureUsage());
        return UsageError;
    }
    if (parsed.options.help) {
        std::fputs(captureUsage(), stdout);
        return 0;
    }
    std::string error;
    if (!enterDataFolder(parsed.options, argv, error)) {
        std::fprintf(stderr, "capture: %s\n", error.c_str());
        return RunFailure;
    }
    if (!parsed.options.replayPath.empty()) {
        ReplayRun replay(parsed.options);
        return replay.execute();
    }
    CaptureRun run(parsed.options);
    return run.execute();
}
