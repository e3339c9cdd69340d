// Opening a regular file with the Windows C runtime: checked with _stat64 before the open and
// with _fstat64 on the open file. Windows names hold no FIFOs of their own; under Wine a Unix
// FIFO or device shows up as a character device or pipe and is refused before it is opened.
#include "base/RegularFile.h"

#include <sys/stat.h>
#include <sys/types.h>

namespace {

bool isRegular(unsigned short mode)
{
    return (mode & _S_IFMT) == _S_IFREG;
}

} // namespace

RegularFile::RegularFile(const char* path)
{
    struct _stat64 named {};
    if (::_stat64(path, &named) != 0) {
        status_ = Status::Missing;
        return;
    }
    if (!isRegular(named.st_mode)) {
        status_ = Status::NotRegular;
        return;
    }
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        status_ = Status::Unreadable;
        return;
    }
    struct _stat64 opened {};
    if (::_fstat64(::_fileno(file), &opened) != 0 || !isRegular(opened.st_mode)) {
        std::fclose(file);
        status_ = Status::NotRegular;
        return;
    }
    file_ = file;
    size_ = static_cast<std::uint64_t>(opened.st_size);
    status_ = Status::Open;
}
