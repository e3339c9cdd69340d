// Descriptors 0, 1 and 2 made valid before anything of the program runs. A program started with
// one of them closed (`2>&-`) would otherwise hand that number to the first file it opens, and
// whatever it writes to that stream (the ready line, the statistics, a message) would land in
// the file: a session record, a picture. Each closed one is opened on /dev/null.
//
// This runs from the ELF pre-initialisation array, which the dynamic loader calls before the
// constructors of every shared library and of the program's own globals (the effects read
// flare.tga from theirs), so no open anywhere comes first. Linked into every program as an
// object of its own, since nothing refers to it.
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int StandardDescriptors = 3;      // standard input, output and error
constexpr int NoSafeStart = 127;            // exit code when /dev/null cannot be opened

void openStandardDescriptors(int, char**, char**)
{
    for (int descriptor = 0; descriptor < StandardDescriptors; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) >= 0 || errno != EBADF) {
            continue;
        }
        // The lower ones are valid by now, so the open takes this very number.
        if (::open("/dev/null", O_RDWR) != descriptor) {
            // No stream can be given a harmless file: stop before anything is opened or written.
            ::_exit(NoSafeStart);
        }
    }
}

[[gnu::used, gnu::section(".preinit_array")]] void (*runBeforeEverything)(int, char**, char**) = &openStandardDescriptors;

} // namespace
