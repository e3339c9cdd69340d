// datacheck: checks a data folder (default: the current one) the way the game reads it.
// Exit code 0 when it is clean, 1 when it has problems, 2 for a wrong command line.
#include "tools/datacheck/DataCheck.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

namespace {

constexpr const char* Usage = "usage: datacheck [DATA_FOLDER]";

int usageError(const std::string& why)
{
    std::cerr << "datacheck: " << why << "\n" << Usage << "\n";
    return 2;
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
    std::error_code error;
    if (!std::filesystem::is_directory(argument, error)) {
        return usageError(argument + " is not a folder");
    }
    const std::vector<std::string> problems = DataCheck(argument).run();
    for (const std::string& problem : problems) {
        std::cout << problem << "\n";
    }
    return problems.empty() ? 0 : 1;
}
