// Starting the capture tool from tests: fork, change directory, exec, collect the output.
#include "tests/support/CaptureProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

ProcessResult runCapture(const std::vector<std::string>& arguments, const std::string& workingDirectory,
                         int closedDescriptor)
{
    ProcessResult result;
    int pipeEnds[2];
    // Every early return hands back the default result, with exit code -1 and no output.
    if (pipe(pipeEnds) != 0) {
        return result;
    }
    std::vector<std::string> command{VANTREL_CAPTURE_BINARY};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // execv needs writable char pointers ended by a null. They point into the strings of command,
    // which must not change or go away before the exec.
    std::vector<char*> pointers;
    for (std::string& argument : command) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        // Comes after the dup2 calls, which would otherwise open the stream again.
        if (closedDescriptor >= 0) {
            close(closedDescriptor);
        }
        if (chdir(workingDirectory.c_str()) == 0) {
            execv(pointers[0], pointers.data());
        }
        // Reached only when chdir or execv failed; the caller sees 127. _exit skips the exit
        // handlers and stdio buffers inherited from the test program.
        _exit(127);
    }
    // While the parent held a write end, the read loop would never see the end of the output.
    close(pipeEnds[1]);
    if (child < 0) {
        close(pipeEnds[0]);
        return result;
    }
    char buffer[4096];
    ssize_t got = 0;
    // Reading comes before waiting: a child that filled the pipe would block and never exit.
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        result.output.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    // A child killed by a signal keeps -1.
    if (waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    return result;
}

std::string freshFolder(const std::string& name)
{
    const std::filesystem::path folder = std::filesystem::path(VANTREL_TEST_OUTPUT) / name;
    // Failure to remove is ignored, but create_directories throws when it cannot make the folder.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    return folder.string();
}
