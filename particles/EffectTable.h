// EffectTable: the game's effects, one row each, in the order they are built and drawn. The frame,
// the keys, the records and the tools walk it; nothing else lists the effects.
#pragma once

#include "base/Platform.h"
#include "particles/EffectRow.h"

#include <cstddef>
#include <span>
#include <string_view>

class EffectTable {
public:
    // Every row, in draw order.
    static std::span<const EffectRow> rows();

    // The row of that name, or null.
    static const EffectRow* named(std::string_view name);

    // The row the key acts on, or null for a key that does nothing.
    static const EffectRow* forKey(Key key);

    // The row's place in rows(); the row must be one of them.
    static std::size_t indexOf(const EffectRow& row);

    // Every row's name, in the order of rows(): the names a settings file is read against.
    static std::span<const std::string_view> names();

    // Every row's game object, in the order of rows(), as a settings file's applyTo takes them.
    static std::span<Effect* const> effects();
};
