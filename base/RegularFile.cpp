// The reading side of RegularFile, the same on every platform; the opening is in
// RegularFilePosix.cpp or RegularFileWindows.cpp.
#include "base/RegularFile.h"

#include <algorithm>
#include <new>

namespace {

constexpr std::size_t ChunkBytes = 64 * 1024;  // bytes asked of the file per read

} // namespace

RegularFile::~RegularFile()
{
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

std::size_t RegularFile::read(void* into, std::size_t count)
{
    return file_ != nullptr ? std::fread(into, 1, count, file_) : 0;
}

bool RegularFile::failed() const
{
    return file_ != nullptr && std::ferror(file_) != 0;
}

BoundedRead readBounded(const char* path, std::size_t limit)
{
    BoundedRead result;
    RegularFile file(path);
    result.status = file.status();
    if (!file.isOpen()) {
        return result;
    }
    try {
        // The size known at the open sets the first guess, with the one byte past the limit that
        // tells a longer file, so that a file at or past the limit is held once; a file that
        // grows meanwhile still stops at the limit.
        result.bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(file.size(), limit)) + 1);
        while (result.bytes.size() <= limit) {
            const std::size_t wanted = std::min(ChunkBytes, limit + 1 - result.bytes.size());
            const std::size_t start = result.bytes.size();
            result.bytes.resize(start + wanted);
            const std::size_t got = file.read(result.bytes.data() + start, wanted);
            result.bytes.resize(start + got);
            if (got < wanted) {
                break;
            }
        }
    } catch (const std::bad_alloc&) {
        result.bytes = std::string();
        result.failed = true;
        return result;
    }
    if (file.failed()) {
        result.bytes = std::string();
        result.failed = true;
        return result;
    }
    if (result.bytes.size() > limit) {
        result.bytes.resize(limit);
        result.beyondLimit = true;
    }
    return result;
}
