// datacheck: checks a data folder (default: the current one) the way the game reads it.
// Exit code 0 when it is clean or has only warnings, 1 when it has problems (or, with --strict,
// warnings), 2 for a wrong command line.
#include "tools/datacheck/DataCheck.h"

#include <filesystem>
#include <iostream>
#include <new>
#include <string>
#include <system_error>

namespace {

constexpr const char* Usage = "usage: datacheck [--strict] [--] [DATA_FOLDER]";
constexpr const char* StrictOption = "--strict";  // warnings fail the check too

// Says what is wrong with the command line: what, then the subject (if any) after a blank.
int usageError(const std::string& what, const std::string& subject = {})
{
    std::cerr << "datacheck: " << what << (subject.empty() ? "" : " ") << subject << "\n" << Usage << "\n";
    return 2;
}

// Why the folder cannot be checked, or empty. A folder that exists but cannot be looked into
// (no search permission on it or above it) is told apart from one that is not there.
std::string folderProblem(const std::string& argument)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(argument, error);
    if (status.type() == fs::file_type::not_found) {
        return argument + " is not a folder: there is nothing of that name";
    }
    if (error) {
        return "cannot read " + argument + ": " + error.message();
    }
    if (!fs::is_directory(status)) {
        return argument + " is not a folder";
    }
    if (const fs::file_status inside = fs::status(fs::path(argument) / ".", error); error || !fs::is_directory(inside)) {
        return "cannot read " + argument + ": " + error.message();
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    bool strict = false;
    std::string folder = ".";
    bool folderGiven = false;
    bool optionsEnded = false;  // after "--" every word is the folder, a leading '-' included
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool option = !optionsEnded && !argument.empty() && argument[0] == '-';
        if (option && argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (option && (argument == "-h" || argument == "--help")) {
            std::cout << Usage << "\n";
            return 0;
        }
        if (option && argument == StrictOption) {
            strict = true;
            continue;
        }
        if (option) {
            return usageError("unknown option", argument);
        }
        if (folderGiven) {
            return usageError("too many arguments");
        }
        folder = argument;
        folderGiven = true;
    }
    if (folder.empty()) {
        return usageError("the folder name is empty");
    }
    if (const std::string why = folderProblem(folder); !why.empty()) {
        return usageError(why);
    }
    try {
        DataCheck check(folder);
        const std::vector<std::string> problems = check.run();
        for (const std::string& problem : problems) {
            std::cout << problem << "\n";
        }
        return check.foundProblems() || (strict && !problems.empty()) ? 1 : 0;
    } catch (const std::bad_alloc&) {
        std::cerr << "datacheck: out of memory while checking " << folder << "\n";
        return 2;
    }
}
