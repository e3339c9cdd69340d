// Running the capture tool as its own process, the way a person or a script starts it.
#pragma once

#include <string>
#include <vector>

struct ProcessResult {
    int exitCode = -1;   // -1 when the process could not be started or did not exit normally
    std::string output;  // standard output and standard error together
};

// Runs the capture binary with the arguments in the given working directory and waits for it;
// with closedDescriptor (0, 1 or 2) the tool starts with that standard stream closed, as a shell's
// `2>&-` starts it, and the output holds the other stream alone.
ProcessResult runCapture(const std::vector<std::string>& arguments, const std::string& workingDirectory,
                         int closedDescriptor = -1);

// A fresh, empty folder under the test output folder; its path.
std::string freshFolder(const std::string& name);
