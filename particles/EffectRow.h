// EffectRow: one effect of the game as everything above the particles walks it: its name, its
// key, what the key does, its settings and the game's object.
#pragma once

#include "base/Platform.h"
#include "particles/Effect.h"

#include <memory>

struct EffectRow {
    // Lowercase words joined by hyphens ("spark-trail"): what records, scripts and settings call it.
    const char* name;
    // What the page's key line and the player's help call it ("spark trail").
    const char* label;
    // The key that acts on it; each key has at most one row.
    Key key;
    // The game's effect, built before the entry point in the order of the table.
    Effect& effect;
    // What the key does to an effect of this row (the game's, or one made by fresh).
    void (*press)(Effect& effect);
    // A new effect with the game's settings for this row (its preset), for benchmarks and tests.
    std::unique_ptr<Effect> (*fresh)();
    // Builds the row's game effect anew in its place from its preset, as it was before the entry
    // point: no particle, no run, the preset's settings (the game's own references to it hold).
    void (*renew)(Effect& effect);

    // The key's name as records and scripts write it ("F2").
    const char* keyName() const { return ::keyName(key); }
};
