// datacheck: checks a data folder (default: the current one) the way the game reads it.
// Exit code 0 when it is clean, 1 when it has problems, 2 for a wrong command line.
#include "tools/datacheck/DataCheck.h"

#include <filesystem>
#include <iostream>
#include <new>
#include <string>
#include <system_error>

namespace {

constexpr const char* Usage = "usage: datacheck [DATA_FOLDER]";

int usageError(const std::string& why)
{
    std::cerr << "datacheck: " << why << "\n" << Usage << "\n";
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
    if (argc > 2) {
        return usageError("too many arguments");
    }
    const std::string argument = argc == 2 ? argv[1] : ".";
    if (argument == "-h" || argument == "--help") {
        std::cout << Usage << "\n";
        return 0;
    }
    if (argument.empty()) {
        return usageError("the folder name is empty");
    }
    if (argument[0] == '-') {
        return usageError("unknown option " + argument);
    }
    if (const std::string why = folderProblem(argument); !why.empty()) {
        return usageError(why);
    }
    try {
        const std::vector<std::string> problems = DataCheck(argument).run();
        for (const std::string& problem : problems) {
            std::cout << problem << "\n";
        }
        return problems.empty() ? 0 : 1;
    } catch (const std::bad_alloc&) {
        std::cerr << "datacheck: out of memory while checking " << argument << "\n";
        return 2;
    }
}
