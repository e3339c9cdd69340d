// Opening a file to write over on POSIX systems: one open, which neither waits nor follows a
// link, then fstat on the descriptor. O_RDWR rather than write-only, so that the file's start
// can be read from the very file that will be written; a FIFO so opened never waits for a peer.
#include "base/WritableFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

WritableFile::WritableFile(const char* path, std::size_t peekBytes)
{
    // A device that is a terminal must not become the controlling one; mode 0666 less the umask.
    const int descriptor = ::open(path, O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        error_ = errno;
        // O_NOFOLLOW's answer for a link; a folder's is EISDIR, since it cannot be opened to write.
        status_ = error_ == ELOOP ? Status::Link : error_ == EISDIR ? Status::NotRegular : Status::Failed;
        return;
    }
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(descriptor);
        status_ = Status::NotRegular;
        return;
    }
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error_ = errno;
        ::close(descriptor);
        return;
    }
    start_.resize(peekBytes);
    std::size_t got = 0;
    while (got < peekBytes) {
        const ssize_t read = ::pread(descriptor, start_.data() + got, peekBytes - got, static_cast<off_t>(got));
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read < 0) {
            error_ = errno;
            ::close(descriptor);
            start_.clear();
            return;
        }
        if (read == 0) {
            break;
        }
        got += static_cast<std::size_t>(read);
    }
    start_.resize(got);
    descriptor_ = descriptor;
    status_ = Status::Open;
}

WritableFile::~WritableFile()
{
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

std::FILE* WritableFile::takeEmptied()
{
    if (descriptor_ < 0) {
        return nullptr;
    }
    std::FILE* file = nullptr;
    if (::ftruncate(descriptor_, 0) == 0) {
        file = ::fdopen(descriptor_, "wb");
    }
    if (file == nullptr) {
        error_ = errno;
        ::close(descriptor_);
    }
    descriptor_ = -1;
    return file;
}
