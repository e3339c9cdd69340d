// The game's effects with their presets, made afresh so that every benchmark repetition starts
// from the same state (the game's own effects keep theirs for the whole run).
#pragma once

#include "particles/Effect.h"
#include "particles/EffectTable.h"

#include <memory>
#include <vector>

// The effects as makeGameEffects returns them: one per row of the effect table, in its order.
using GameEffects = std::vector<std::unique_ptr<Effect>>;

// One per row of the effect table, in its order: the order the frame draws them in.
inline GameEffects makeGameEffects()
{
    GameEffects effects;
    for (const EffectRow& row : EffectTable::rows()) {
        effects.push_back(row.fresh());
    }
    return effects;
}

// Does to effects (made by makeGameEffects) what the key does to the game's effects.
inline void pressKey(const GameEffects& effects, Key key)
{
    if (const EffectRow* row = EffectTable::forKey(key)) {
        row->press(*effects[EffectTable::indexOf(*row)]);
    }
}
