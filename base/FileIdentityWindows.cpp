// A file's identity with the Windows C runtime: one _stat64, whose times are whole seconds and
// which gives no file number.
#include "base/FileIdentity.h"

#include <sys/stat.h>
#include <sys/types.h>

FileIdentity FileIdentity::of(const char* path)
{
    struct _stat64 found {};
    FileIdentity identity;
    if (::_stat64(path, &found) != 0) {
        return identity;
    }
    constexpr std::int64_t Second = 1'000'000'000;  // nanoseconds
    identity.kind = (found.st_mode & _S_IFMT) == _S_IFREG ? Kind::Regular : Kind::Other;
    identity.size = identity.kind == Kind::Regular ? static_cast<std::uint64_t>(found.st_size) : 0;
    identity.modified = static_cast<std::int64_t>(found.st_mtime) * Second;
    identity.changed = static_cast<std::int64_t>(found.st_ctime) * Second;
    identity.device = static_cast<std::uint64_t>(found.st_dev);
    return identity;
}
