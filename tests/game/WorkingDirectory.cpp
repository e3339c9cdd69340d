// WorkingDirectory: change into a folder and back.
#include "tests/game/WorkingDirectory.h"

#include <system_error>

// Remembers the current directory before changing into folder, so nested objects must go in
// reverse order to unwind correctly.
WorkingDirectory::WorkingDirectory(const std::filesystem::path& folder) : previous_(std::filesystem::current_path())
{
    std::filesystem::current_path(folder);
}

WorkingDirectory::~WorkingDirectory()
{
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}
