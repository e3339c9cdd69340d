// TempFolder: unique names that hold across test processes running side by side.
#include "tests/game/TempFolder.h"

#include <fstream>
#include <random>
#include <system_error>

// Claims a directory of its own by drawing random names until create_directory reports that it
// made one, since that call returns false for a folder that already exists. The other methods work
// below that path, and the destructor deletes the whole tree.
TempFolder::TempFolder()
{
    std::random_device random;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    do {
        path_ = base / ("vantrel-game-" + std::to_string(random()) + "-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(path_));
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // The error_code overload reports failure without throwing, because an exception leaving a
    // destructor would end the program.
    std::filesystem::remove_all(path_, ignored);
}

const std::filesystem::path& TempFolder::path() const
{
    return path_;
}

void TempFolder::write(const std::string& relative, const std::string& text) const
{
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void TempFolder::copyFrom(const std::filesystem::path& source) const
{
    std::filesystem::copy(source, path_, std::filesystem::copy_options::recursive);
}
