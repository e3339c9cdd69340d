// RegularFile: a file opened for reading only when it is a regular file (after following
// symbolic links). A FIFO, device, socket or folder in its place reads as missing, and finding
// that out never waits: a FIFO with no writer would otherwise stall the open for good.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class RegularFile {
public:
    enum class Status {
        Open,        // a regular file, ready to read
        Missing,     // nothing under that name
        NotRegular,  // a folder, FIFO, device or socket
        Unreadable,  // a regular file the system would not open (permissions, too many files...)
    };

    explicit RegularFile(const char* path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    Status status() const { return status_; }
    bool isOpen() const { return file_ != nullptr; }
    // Bytes the file held when it was opened; 0 when it is not open.
    std::uint64_t size() const { return size_; }
    // Reads up to count bytes; returns how many arrived (fewer at the end or on an error).
    std::size_t read(void* into, std::size_t count);
    // Whether a read met an error rather than the end.
    bool failed() const;

private:
    std::FILE* file_ = nullptr;
    Status status_ = Status::Missing;
    std::uint64_t size_ = 0;
};

// The first bytes of a regular file, at most a limit, as readBounded found them.
struct BoundedRead {
    RegularFile::Status status = RegularFile::Status::Missing;
    std::string bytes;         // what was read, at most the limit; empty after a failure
    bool beyondLimit = false;  // the file holds more than the limit; bytes stop there
    bool failed = false;       // a read error, or no memory for the bytes: bytes are empty
};

// Reads a regular file up to limit bytes. Out of memory is a failure, never an exception.
BoundedRead readBounded(const char* path, std::size_t limit);
