// FileIdentity: what the system says of a file without opening it (kind, size, times, and the
// file's number where the system has one), so that a change of the file shows as a different
// identity at the cost of one metadata call. An edit that keeps the size within the system's
// time resolution (a second on Windows, a clock tick on Linux) looks the same.
#pragma once

#include <cstdint>

struct FileIdentity {
    enum class Kind { Missing, Regular, Other };

    Kind kind = Kind::Missing;
    std::uint64_t size = 0;      // bytes; 0 unless regular
    std::int64_t modified = 0;   // last write, nanoseconds since the epoch (whole seconds on Windows)
    std::int64_t changed = 0;    // last status change (creation on Windows), in the same unit
    std::uint64_t device = 0;    // the file system holding it; 0 where the system gives none
    std::uint64_t number = 0;    // the file's number on it (a new one after a rename over it); 0 where none

    bool operator==(const FileIdentity&) const = default;

    // The identity of the file at path now (symbolic links followed); Missing when there is none.
    static FileIdentity of(const char* path);
};
