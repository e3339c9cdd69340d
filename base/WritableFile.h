// WritableFile: a file opened to be written over only once what it is has been seen on the open
// file itself. The name is opened once, without waiting (a FIFO with no reader would otherwise
// stall the open for good) and without following a symbolic link in its last part, creating a
// missing file; what was opened is then judged, never the name, so swapping the name for a pipe
// or a link in the meantime changes nothing. Nothing is written, and nothing cut, until the
// caller has read the file's start and takes it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

class WritableFile {
public:
    enum class Status {
        Open,        // a regular file, untouched so far; start() holds its first bytes
        NotRegular,  // a folder, FIFO, device or socket: closed again, never written
        Link,        // a symbolic link: not followed, so what it names is not touched
        Failed,      // the system would not open it (error() says why), or its start could not be read
    };

    // Opens path, reading up to peekBytes of what it holds (an existing file's first bytes).
    WritableFile(const char* path, std::size_t peekBytes);
    ~WritableFile();
    WritableFile(const WritableFile&) = delete;
    WritableFile& operator=(const WritableFile&) = delete;

    Status status() const { return status_; }
    // The system's error number of a failed open or read; 0 otherwise.
    int error() const { return error_; }
    // The first bytes of the opened file, at most peekBytes.
    const std::string& start() const { return start_; }

    // Empties the file and hands it over as a binary stream positioned at its start, which the
    // caller then closes; null with error() set when that fails (the file is closed then).
    std::FILE* takeEmptied();

private:
    int descriptor_ = -1;
    Status status_ = Status::Failed;
    int error_ = 0;
    std::string start_;
};
