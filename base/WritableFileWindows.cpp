// Opening a file to write over with the Windows C runtime: one _open, then _fstat64 on the open
// file. Windows names hold no FIFOs of their own; under Wine a Unix FIFO or device shows up as a
// character device or pipe on the open file and is closed again unwritten. The C runtime cannot
// open a link itself rather than what it names, so a link is followed here: the rules still hold
// for the file it names, which is judged once open.
#include "base/WritableFile.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>

namespace {

bool isRegular(unsigned short mode)
{
    return (mode & _S_IFMT) == _S_IFREG;
}

} // namespace

WritableFile::WritableFile(const char* path, std::size_t peekBytes)
{
    const int descriptor = ::_open(path, _O_RDWR | _O_CREAT | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (descriptor < 0) {
        error_ = errno;
        // A folder cannot be opened to write; it is told apart from a file the system refused.
        struct _stat64 named {};
        status_ = ::_stat64(path, &named) == 0 && (named.st_mode & _S_IFMT) == _S_IFDIR ? Status::NotRegular
                                                                                       : Status::Failed;
        return;
    }
    struct _stat64 opened {};
    if (::_fstat64(descriptor, &opened) != 0 || !isRegular(opened.st_mode)) {
        ::_close(descriptor);
        status_ = Status::NotRegular;
        return;
    }
    start_.resize(peekBytes);
    std::size_t got = 0;
    while (got < peekBytes) {
        const int read = ::_read(descriptor, start_.data() + got, static_cast<unsigned>(peekBytes - got));
        if (read < 0) {
            error_ = errno;
            ::_close(descriptor);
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
        ::_close(descriptor_);
    }
}

std::FILE* WritableFile::takeEmptied()
{
    if (descriptor_ < 0) {
        return nullptr;
    }
    std::FILE* file = nullptr;
    if (::_lseeki64(descriptor_, 0, SEEK_SET) == 0 && ::_chsize_s(descriptor_, 0) == 0) {
        file = ::_fdopen(descriptor_, "wb");
    }
    if (file == nullptr) {
        error_ = errno;
        ::_close(descriptor_);
    }
    descriptor_ = -1;
    return file;
}
