// Opening a regular file on POSIX systems: checked with stat before the open, opened without
// blocking, and checked again on the open descriptor, since the name may have been replaced in
// between.
#include "base/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFile::RegularFile(const char* path)
{
    struct stat named {};
    if (::stat(path, &named) != 0) {
        status_ = Status::Missing;
        return;
    }
    if (!S_ISREG(named.st_mode)) {
        status_ = Status::NotRegular;
        return;
    }
    const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        status_ = Status::Unreadable;
        return;
    }
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(descriptor);
        status_ = Status::NotRegular;
        return;
    }
    // Reads of a regular file never wait, but the flag is dropped to read as usual.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags >= 0) {
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    }
    file_ = ::fdopen(descriptor, "rb");
    if (file_ == nullptr) {
        ::close(descriptor);
        status_ = Status::Unreadable;
        return;
    }
    size_ = static_cast<std::uint64_t>(opened.st_size);
    status_ = Status::Open;
}
