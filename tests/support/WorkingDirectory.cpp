// WorkingDirectory: change into a folder and back.
#include "tests/support/WorkingDirectory.h"

#include <system_error>

// Saves the current folder before changing to the new one and stops if it cannot be read, so
// entered_ is true only when the destructor has a folder to go back to.
WorkingDirectory::WorkingDirectory(const std::filesystem::path& folder)
{
    std::error_code error;
    previous_ = std::filesystem::current_path(error);
    if (error) {
        return;
    }
    std::filesystem::current_path(folder, error);
    entered_ = !error;
}

WorkingDirectory::~WorkingDirectory()
{
    if (entered_) {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
}

bool WorkingDirectory::ok() const
{
    return entered_;
}
