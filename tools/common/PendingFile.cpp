// The temporary name and the rename into place.
#include "tools/common/PendingFile.h"

#include <random>
#include <system_error>
#include <utility>

namespace {

// A name of its own per run: two runs writing the same target never share a temporary file.
std::string uniqueSuffix()
{
    std::random_device random;
    constexpr const char* Digits = "0123456789abcdef";
    std::string suffix;
    for (int i = 0; i < 4; ++i) {
        const unsigned value = random();
        // Eight hex digits from the low 32 bits of each draw, so four draws give 32 digits.
        for (int shift = 0; shift < 32; shift += 4) {
            suffix.push_back(Digits[(value >> shift) & 0xf]);
        }
    }
    return suffix;
}

} // namespace

PendingFile::PendingFile(const std::filesystem::path& target) : target_(target)
{
    std::filesystem::path name = "." + target.filename().string() + "." + uniqueSuffix() + ".part";
    // Staying in the target's folder keeps the rename within one directory.
    temporary_ = target.parent_path() / name;
}

std::string PendingFile::refusal() const
{
    std::error_code status;
    // Looks at the link itself rather than what it points to; following it would report a linked
    // file as regular.
    switch (std::filesystem::symlink_status(target_, status).type()) {
    case std::filesystem::file_type::not_found:
    case std::filesystem::file_type::regular:
        return {};
    case std::filesystem::file_type::symlink:
        return "it is a symbolic link, which is left as it is (name the file it points to)";
    default:
        // A failed status query also lands here and gives the system's reason.
        return status ? status.message() : "it is not a regular file (a folder, pipe or device), so it is left as it is";
    }
}

PendingFile::~PendingFile()
{
    // Does nothing after a successful commit, which has cleared pending_.
    discard();
}

bool PendingFile::commit(std::string& error)
{
    // Refuses a second commit, or one after discard; it does not test whether a file was written,
    // which shows only when the rename fails.
    if (!pending_) {
        error = "nothing written";
        return false;
    }
    // The target may have changed while the output was being written.
    if (std::string refused = refusal(); !refused.empty()) {
        error = std::move(refused);
        discard();
        return false;
    }
    std::error_code status;
    std::filesystem::rename(temporary_, target_, status);
    if (status) {
        error = status.message();
        discard();
        return false;
    }
    // Ends ownership of the temporary name, so the destructor removes nothing.
    pending_ = false;
    return true;
}

void PendingFile::discard()
{
    if (pending_) {
        std::error_code ignored;
        // The file may never have been created, and the destructor has nowhere to report a
        // failure, so the result is dropped.
        std::filesystem::remove(temporary_, ignored);
        pending_ = false;
    }
}
