// ReadySignal: the switch and the line.
#include "diagnostics/ReadySignal.h"

#include <cstdlib>

ReadySignal* ReadySignal::active()
{
    static ReadySignal signal(stderr);
    static ReadySignal* const enabled = std::getenv(Switch) != nullptr ? &signal : nullptr;
    return enabled;
}

namespace {
// Reads the switch before the entry point runs, as the frame statistics do theirs.
ReadySignal* const readAtStartUp = ReadySignal::active();
} // namespace

ReadySignal::ReadySignal(std::FILE* stream) : out(stream) {}

void ReadySignal::say()
{
    said = true;
    std::fprintf(out, "%s\n", Line);
    std::fflush(out);
}
