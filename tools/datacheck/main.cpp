// datacheck: checks a data folder (default: the current one) the way the game reads it.
// Exit code 0 when it is clean or has only warnings, 1 when it has problems (or, with --strict,
// warnings), 2 for a wrong command line.
#include "tools/datacheck/DataCheck.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

namespace {

constexpr const char* Usage = "usage: datacheck [--strict] [DATA_FOLDER]";
constexpr const char* StrictOption = "--strict";  // warnings fail the check too

// Says what is wrong with the command line: what, then the subject (if any) after a blank.
int usageError(const std::string& what, const std::string& subject = {})
{
    std::cerr << "datacheck: " << what << (subject.empty() ? "" : " ") << subject << "\n" << Usage << "\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    bool strict = false;
    std::string folder = ".";
    bool folderGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            std::cout << Usage << "\n";
            return 0;
        }
        if (argument == StrictOption) {
            strict = true;
            continue;
        }
        if (!argument.empty() && argument[0] == '-') {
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
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return usageError(folder, "is not a folder");
    }
    DataCheck check(folder);
    const std::vector<std::string> problems = check.run();
    for (const std::string& problem : problems) {
        std::cout << problem << "\n";
    }
    return check.foundProblems() || (strict && !problems.empty()) ? 1 : 0;
}
