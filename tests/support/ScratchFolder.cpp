// ScratchFolder: unique names that hold across test processes running side by side, and file
// writes that report failure instead of throwing.
#include "tests/support/ScratchFolder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

namespace {

constexpr int NameAttempts = 100;  // tries to find a folder name nobody holds

} // namespace

std::filesystem::path ScratchFolder::root()
{
    const char* named = std::getenv("VANTREL_TEST_SCRATCH");
    // A variable that is set but empty counts as not set.
    if (named != nullptr && *named != '\0') {
        return std::filesystem::path(named);
    }
    std::error_code error;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path() : temporary;
}

ScratchFolder::ScratchFolder()
{
    std::error_code error;
    const std::filesystem::path base = root();
    // Without this return the candidate names would be relative and land in the working directory.
    if (base.empty()) {
        return;
    }
    std::random_device random;
    for (int attempt = 0; attempt < NameAttempts && path_.empty(); ++attempt) {
        const std::filesystem::path candidate =
            base / ("vantrel-test-" + std::to_string(random()) + "-" + std::to_string(random()));
        // create_directory returns true only to the caller that really made the folder. A name
        // already taken gives false, and the loop tries another, so two processes can't share one.
        // It makes a single level, so the root must already exist.
        if (std::filesystem::create_directory(candidate, error) && !error) {
            path_ = candidate;
        }
    }
}

ScratchFolder::~ScratchFolder()
{
    // path_ is set only for a folder this object created, so nothing else is removed. The error
    // code overload keeps the destructor from throwing.
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}

bool ScratchFolder::ok() const
{
    return !path_.empty();
}

const std::filesystem::path& ScratchFolder::path() const
{
    return path_;
}

bool ScratchFolder::write(const std::string& relative, const std::string& text) const
{
    // An absolute path as relative would replace path_ in the join and write outside the folder.
    return ok() && writeFile(path_ / relative, text);
}

bool ScratchFolder::copyFrom(const std::filesystem::path& source) const
{
    std::error_code error;
    if (ok()) {
        // The contents of source land directly in the folder, without a level named after source.
        // No overwrite option is given, so a file that already exists there makes the copy fail.
        std::filesystem::copy(source, path_, std::filesystem::copy_options::recursive, error);
    }
    return ok() && !error;
}

bool ScratchFolder::writeFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes)
{
    std::error_code error;
    // A bare file name has no parent, and there is no folder to make.
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
        if (error) {
            return false;
        }
    }
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // fclose runs first so that the file is closed even after a short write. It also flushes the
    // buffer, so a full disk may show up only here.
    return std::fclose(out) == 0 && written;
}

bool ScratchFolder::writeFile(const std::filesystem::path& file, const std::string& text)
{
    // The length comes from size(), so zero bytes inside the text are written too.
    const auto* first = reinterpret_cast<const std::uint8_t*>(text.data());
    return writeFile(file, std::span<const std::uint8_t>(first, text.size()));
}

std::string ScratchFolder::readFile(const std::filesystem::path& file)
{
    // Binary mode keeps line endings as they are on Windows. An empty file and an unreadable one
    // give the same empty string.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void ScratchFolder::removeFile(const std::filesystem::path& file)
{
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}
