// The game's effects. They are defined here together so that they are built before the entry
// point in the order of the table, which is also the order every frame draws them in; their
// settings are particles/EffectPresets.h's.
#include "particles/EffectTable.h"

#include "base/Constants.h"
#include "particles/EffectPresets.h"

#include <array>
#include <iterator>
#include <new>

namespace {

FlameEffect flame = flamePreset();
ExplosionEffect explosion = explosionPreset();
SparkleEffect sparkTrail = sparkTrailPreset();
FireballEffect fireball = fireballPreset();
SparkleEffect aura = auraPreset();

// What most keys do: start the effect again.
void trigger(Effect& effect) { effect.trigger(); }

// The explosion's key throws out a burst; the row's effect is always an explosion.
void burst(Effect& effect) { static_cast<ExplosionEffect&>(effect).burst(constants::ExplosionBurst); }

template <auto preset>
std::unique_ptr<Effect> fresh()
{
    return std::unique_ptr<Effect>(new auto(preset()));
}

// Ends the game's effect and builds its preset in the same storage; the effect is always of the
// preset's type, since the row's preset made it.
template <auto preset>
void renew(Effect& effect)
{
    using Type = decltype(preset());
    auto& held = static_cast<Type&>(effect);
    held.~Type();
    ::new (static_cast<void*>(&held)) Type(preset());
}

const EffectRow table[] = {
    {"flame", "flame", Key::F1, flame, trigger, fresh<flamePreset>, renew<flamePreset>},
    {"explosion", "explosion (hold it)", Key::F3, explosion, burst, fresh<explosionPreset>, renew<explosionPreset>},
    {"spark-trail", "spark trail", Key::F2, sparkTrail, trigger, fresh<sparkTrailPreset>, renew<sparkTrailPreset>},
    {"fireball", "fireball", Key::F4, fireball, trigger, fresh<fireballPreset>, renew<fireballPreset>},
    {"aura", "aura", Key::F5, aura, trigger, fresh<auraPreset>, renew<auraPreset>},
};

constexpr std::size_t RowCount = std::size(table);

} // namespace

std::span<const EffectRow> EffectTable::rows() { return table; }

const EffectRow* EffectTable::named(std::string_view name)
{
    for (const EffectRow& row : table) {
        if (name == row.name) {
            return &row;
        }
    }
    return nullptr;
}

const EffectRow* EffectTable::forKey(Key key)
{
    for (const EffectRow& row : table) {
        if (row.key == key) {
            return &row;
        }
    }
    return nullptr;
}

std::size_t EffectTable::indexOf(const EffectRow& row) { return static_cast<std::size_t>(&row - table); }

std::span<const std::string_view> EffectTable::names()
{
    static const std::array<std::string_view, RowCount> all = [] {
        std::array<std::string_view, RowCount> names;
        for (std::size_t i = 0; i < RowCount; ++i) {
            names[i] = table[i].name;
        }
        return names;
    }();
    return all;
}

std::span<Effect* const> EffectTable::effects()
{
    static const std::array<Effect*, RowCount> all = [] {
        std::array<Effect*, RowCount> effects;
        for (std::size_t i = 0; i < RowCount; ++i) {
            effects[i] = &table[i].effect;
        }
        return effects;
    }();
    return all;
}
