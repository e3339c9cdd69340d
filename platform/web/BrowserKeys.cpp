// The web back end's key map.
#include "platform/web/BrowserKeys.h"

#include <cstring>

namespace {

// One table feeds both the listing and the lookup, so the two cannot disagree.
constexpr BrowserKey keys[] = {{"F1", Key::F1}, {"F2", Key::F2}, {"F3", Key::F3}, {"F4", Key::F4}, {"F5", Key::F5}};

} // namespace

std::span<const BrowserKey> browserKeys() { return keys; }

Key keyForBrowserName(const char* name)
{
    for (const BrowserKey& entry : keys) {
        // Whole names are compared, case included, so "F10" gives Other; name must not be null.
        if (std::strcmp(name, entry.name) == 0) {
            return entry.key;
        }
    }
    return Key::Other;
}
