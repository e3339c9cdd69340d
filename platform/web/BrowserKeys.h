// The browser's key names the page takes for the game's keys: the web back end's key map.
#pragma once

#include "base/Platform.h"

#include <span>

struct BrowserKey {
    const char* name;  // KeyboardEvent.key, which layouts and modifiers leave alone
    Key key;
};

// Every browser key the page takes, each with the game's key it stands for.
std::span<const BrowserKey> browserKeys();

// The game's key for a browser key name; Other for any key the page leaves to the browser.
Key keyForBrowserName(const char* name);
