// A file's identity on POSIX systems: one stat, with its nanosecond times.
#include "base/FileIdentity.h"

#include <sys/stat.h>

// Fills the identity from one stat call; when that fails for whatever reason, the untouched
// default goes back, with kind Missing and zeros elsewhere.
FileIdentity FileIdentity::of(const char* path)
{
    struct stat found {};
    FileIdentity identity;
    if (::stat(path, &found) != 0) {
        return identity;
    }
    const auto nanoseconds = [](const timespec& time) {
        // Widened before multiplying, so the product is 64-bit: 2 s and 5 ns give 2000000005.
        return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + static_cast<std::int64_t>(time.tv_nsec);
    };
    identity.kind = S_ISREG(found.st_mode) ? Kind::Regular : Kind::Other;
    // Directories and devices report 0.
    identity.size = identity.kind == Kind::Regular ? static_cast<std::uint64_t>(found.st_size) : 0;
    identity.modified = nanoseconds(found.st_mtim);
    identity.changed = nanoseconds(found.st_ctim);
    identity.device = static_cast<std::uint64_t>(found.st_dev);
    identity.number = static_cast<std::uint64_t>(found.st_ino);
    return identity;
}
