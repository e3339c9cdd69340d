// The re-execution of the tool in its data folder.
#include "tools/capture/DataFolder.h"

#include "diagnostics/SessionRecorder.h"
#include "tools/capture/CaptureOutputs.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

namespace {

bool isStartFolderPath(std::string_view name)
{
    return name == "--out" || name == "--gif" || name == "--battle-screen" || name == "--replay" ||
           name == "--effects";
}

// The arguments for the fresh start: outputs anchored to the folder the user started in, and
// the data folder as the new working directory itself. The arguments have been parsed already,
// so after the program name they come in pairs of option and value.
std::vector<std::string> relaunchArguments(const CaptureOptions& options, char** argv)
{
    std::vector<std::string> arguments{argv[0]};
    for (char** at = argv + 1; at[0] != nullptr && at[1] != nullptr; at += 2) {
        const std::string_view name = at[0];
        std::string value = at[1];
        if (isStartFolderPath(name)) {
            std::error_code status;
            const std::filesystem::path anchored = std::filesystem::absolute(value, status);
            if (!status) {
                value = anchored.string();
            }
        } else if (name == "--data") {
            value = ".";
        }
        arguments.emplace_back(name);
        arguments.push_back(std::move(value));
    }
    // The frame folder has a default, which is relative too; a later option wins.
    std::error_code status;
    const std::filesystem::path frames = std::filesystem::absolute(options.outDir, status);
    arguments.emplace_back("--out");
    arguments.push_back(status ? options.outDir : frames.string());
    return arguments;
}

// A session record named relative to the folder the user started in stays there, not in the
// data folder (where it could even fall on a data file).
void anchorRecordPath()
{
    const char* named = std::getenv(SessionRecorder::PathVariable);
    if (named == nullptr || named[0] == '\0') {
        return;
    }
    std::error_code status;
    const std::filesystem::path anchored = std::filesystem::absolute(named, status);
    if (!status) {
        setenv(SessionRecorder::PathVariable, anchored.string().c_str(), 1);
    }
}

} // namespace

bool enterDataFolder(const CaptureOptions& options, char** argv, std::string& error)
{
    if (options.dataDir.empty()) {
        return true;
    }
    std::error_code status;
    const std::filesystem::path data = std::filesystem::canonical(options.dataDir, status);
    if (status || !std::filesystem::is_directory(data, status)) {
        error = "no data folder " + shownPath(options.dataDir) + (status ? ": " + status.message() : "");
        return false;
    }
    const std::filesystem::path here = std::filesystem::canonical(std::filesystem::current_path(status), status);
    if (!status && here == data) {
        return true;
    }
    std::vector<std::string> arguments = relaunchArguments(options, argv);
    anchorRecordPath();
    if (chdir(data.c_str()) != 0) {
        error = "cannot enter the data folder " + shownPath(data.string()) + ": " + std::strerror(errno);
        return false;
    }
    std::vector<char*> pointers;
    for (std::string& argument : arguments) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);
    execv("/proc/self/exe", pointers.data());
    error = std::string("cannot restart in the data folder: ") + std::strerror(errno);
    return false;
}
