// EffectSetting: one row of the table of what an effect settings file may set, and the table
// itself. Each row gives the setting's name, group, unit, the range of each of its numbers, and
// how its value is read from and written to an effect; the settings file's reader and writer,
// the README's table and any control panel walk the same rows.
#pragma once

#include "base/Constants.h"
#include "particles/Effect.h"
#include "particles/TgaImage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

// Where a setting belongs when settings are shown together.
enum class SettingGroup { Emission, Motion, Look, Life };

// How one number (or the one path) of a setting is written.
enum class SettingKind {
    Real,     // a float, as 2.5, -1 or 1e-3
    Integer,  // a whole number, as 300 or -100
    Path,     // a file relative to the data folder
};

// One number of a setting, or its path.
struct SettingComponent {
    const char* label = "";  // "x", "min", "r", ... as the README and a control show it
    SettingKind kind = SettingKind::Real;
    double min = 0.0;        // lowest value accepted; for a path, unused
    double max = 0.0;        // highest value accepted; for a path, the longest length in characters
};

// A setting's value: its numbers, each held exactly (a float or a 32-bit whole number), or its path.
struct SettingValue {
    static constexpr std::size_t MaxComponents = 3;
    std::array<double, MaxComponents> numbers{};  // the first count are used, in component order
    std::string path;                             // a path setting's file, relative to the data folder
    bool operator==(const SettingValue&) const = default;
};

struct EffectSetting {
    const char* name;        // as the settings file writes it after the effect's name and a point
    SettingGroup group;
    const char* unit;        // of its numbers, as people read it
    std::size_t count;       // numbers it takes, or 1 for a path
    std::array<SettingComponent, SettingValue::MaxComponents> components;  // the first count are used
    const char* meaning;     // what it does, in a few words
    // Fills the value from what the effect holds now.
    void (*read)(const Effect& effect, SettingValue& value);
    // Gives the effect the value, which is within range; false when it cannot be given (a sprite
    // that does not load), the effect then unchanged.
    bool (*write)(Effect& effect, const SettingValue& value);
};

namespace settingrows {

// The numbers of a setting as three floats.
inline Vec3 vec3(const SettingValue& value)
{
    return {static_cast<float>(value.numbers[0]), static_cast<float>(value.numbers[1]),
            static_cast<float>(value.numbers[2])};
}

inline void setVec3(SettingValue& value, const Vec3& from)
{
    value.numbers = {static_cast<double>(from[0]), static_cast<double>(from[1]), static_cast<double>(from[2])};
}

inline constexpr SettingComponent Real(const char* label, double min, double max)
{
    return {label, SettingKind::Real, min, max};
}

inline constexpr SettingComponent Whole(const char* label, double min, double max)
{
    return {label, SettingKind::Integer, min, max};
}

// Three reals x, y, z or r, g, b over one range.
inline constexpr std::array<SettingComponent, 3> triple(const char* a, const char* b, const char* c, double min,
                                                        double max)
{
    return {Real(a, min, max), Real(b, min, max), Real(c, min, max)};
}

inline constexpr std::array<SettingComponent, 3> single(SettingComponent only) { return {only, {}, {}}; }

inline constexpr double WorldReach = 1000.0;    // world units: the farthest place or pull set
inline constexpr double LargestRate = 20000.0;  // particles per second: ten pools a second

} // namespace settingrows

// Every setting of an effect, in the order a written file lists them.
inline constexpr auto EffectSettingTable = std::to_array<EffectSetting>({
    {"position", SettingGroup::Emission, "world units", 3,
     settingrows::triple("x", "y", "z", -settingrows::WorldReach, settingrows::WorldReach),
     "where particles are born and each run starts",
     [](const Effect& e, SettingValue& v) { settingrows::setVec3(v, e.origin()); },
     [](Effect& e, const SettingValue& v) {
         e.setOrigin(settingrows::vec3(v));
         return true;
     }},
    {"direction", SettingGroup::Emission, "weight per axis", 3, settingrows::triple("x", "y", "z", -10.0, 10.0),
     "how much of the launch cone each axis keeps",
     [](const Effect& e, SettingValue& v) { settingrows::setVec3(v, e.emitter.direction); },
     [](Effect& e, const SettingValue& v) {
         e.emitter.direction = settingrows::vec3(v);
         return true;
     }},
    {"spread", SettingGroup::Emission, "degrees", 1, settingrows::single(settingrows::Real("angle", 0.0, 360.0)),
     "half-angle of the launch cone around +x",
     [](const Effect& e, SettingValue& v) { v.numbers[0] = static_cast<double>(e.emitter.spread); },
     [](Effect& e, const SettingValue& v) {
         e.emitter.spread = static_cast<float>(v.numbers[0]);
         return true;
     }},
    {"rate", SettingGroup::Emission, "particles per second", 1,
     settingrows::single(settingrows::Whole("rate", 0.0, settingrows::LargestRate)),
     "particles born per second while the effect runs (the explosion bursts instead)",
     [](const Effect& e, SettingValue& v) { v.numbers[0] = static_cast<double>(e.emitter.rate); },
     [](Effect& e, const SettingValue& v) {
         e.emitter.rate = static_cast<std::uint32_t>(v.numbers[0]);
         return true;
     }},
    {"jitter", SettingGroup::Emission, "steps, steps, steps per world unit", 3,
     {settingrows::Whole("min", -10000.0, 10000.0), settingrows::Whole("max", -10000.0, 10000.0),
      settingrows::Real("divisor", 0.01, 100000.0)},
     "a birth offset per axis: a whole number from min to max, over the divisor",
     [](const Effect& e, SettingValue& v) {
         v.numbers = {static_cast<double>(e.emitter.jitterMin), static_cast<double>(e.emitter.jitterMax),
                      static_cast<double>(e.emitter.jitterDivisor)};
     },
     [](Effect& e, const SettingValue& v) {
         e.emitter.setJitter(static_cast<std::int32_t>(v.numbers[0]), static_cast<std::int32_t>(v.numbers[1]),
                             static_cast<float>(v.numbers[2]));
         return true;
     }},
    {"speed", SettingGroup::Motion, "world units per second", 1,
     settingrows::single(settingrows::Real("speed", 0.0, settingrows::WorldReach)), "launch speed",
     [](const Effect& e, SettingValue& v) { v.numbers[0] = static_cast<double>(e.emitter.speed); },
     [](Effect& e, const SettingValue& v) {
         e.emitter.speed = static_cast<float>(v.numbers[0]);
         return true;
     }},
    {"gravity", SettingGroup::Motion, "world units per second squared", 3,
     settingrows::triple("x", "y", "z", -settingrows::WorldReach, settingrows::WorldReach),
     "the pull on every live particle",
     [](const Effect& e, SettingValue& v) { settingrows::setVec3(v, e.emitter.gravity); },
     [](Effect& e, const SettingValue& v) {
         e.emitter.gravity = settingrows::vec3(v);
         return true;
     }},
    {"velocity", SettingGroup::Motion, "world units per second", 3,
     settingrows::triple("x", "y", "z", -settingrows::WorldReach, settingrows::WorldReach),
     "the emitter's own motion while it runs",
     [](const Effect& e, SettingValue& v) { settingrows::setVec3(v, e.emitter.velocity); },
     [](Effect& e, const SettingValue& v) {
         e.emitter.velocity = settingrows::vec3(v);
         return true;
     }},
    {"start-size", SettingGroup::Look, "world units", 1, settingrows::single(settingrows::Real("size", 0.0, 100.0)),
     "edge of a particle's square at birth",
     [](const Effect& e, SettingValue& v) { v.numbers[0] = static_cast<double>(e.emitter.sizeStart); },
     [](Effect& e, const SettingValue& v) {
         e.emitter.sizeStart = static_cast<float>(v.numbers[0]);
         return true;
     }},
    {"end-size", SettingGroup::Look, "world units", 1, settingrows::single(settingrows::Real("size", 0.0, 100.0)),
     "edge of a particle's square at the end of its life",
     [](const Effect& e, SettingValue& v) { v.numbers[0] = static_cast<double>(e.emitter.sizeEnd); },
     [](Effect& e, const SettingValue& v) {
         e.emitter.sizeEnd = static_cast<float>(v.numbers[0]);
         return true;
     }},
    {"start-alpha", SettingGroup::Look, "opacity", 1, settingrows::single(settingrows::Real("alpha", 0.0, 1.0)),
     "opacity at birth, 0 clear to 1 opaque",
     [](const Effect& e, SettingValue& v) { v.numbers[0] = static_cast<double>(e.emitter.alphaStart); },
     [](Effect& e, const SettingValue& v) {
         e.emitter.alphaStart = static_cast<float>(v.numbers[0]);
         return true;
     }},
    {"end-alpha", SettingGroup::Look, "opacity", 1, settingrows::single(settingrows::Real("alpha", 0.0, 1.0)),
     "opacity at the end of a particle's life",
     [](const Effect& e, SettingValue& v) { v.numbers[0] = static_cast<double>(e.emitter.alphaEnd); },
     [](Effect& e, const SettingValue& v) {
         e.emitter.alphaEnd = static_cast<float>(v.numbers[0]);
         return true;
     }},
    {"start-colour", SettingGroup::Look, "intensity per channel", 3, settingrows::triple("r", "g", "b", 0.0, 1.0),
     "colour at birth",
     [](const Effect& e, SettingValue& v) { settingrows::setVec3(v, e.emitter.colorStart); },
     [](Effect& e, const SettingValue& v) {
         e.emitter.colorStart = settingrows::vec3(v);
         return true;
     }},
    {"end-colour", SettingGroup::Look, "intensity per channel", 3, settingrows::triple("r", "g", "b", 0.0, 1.0),
     "colour at the end of a particle's life",
     [](const Effect& e, SettingValue& v) { settingrows::setVec3(v, e.emitter.colorEnd); },
     [](Effect& e, const SettingValue& v) {
         e.emitter.colorEnd = settingrows::vec3(v);
         return true;
     }},
    {"sprite", SettingGroup::Look, "file in the data folder", 1,
     settingrows::single({"file", SettingKind::Path, 0.0, static_cast<double>(constants::SpritePathLimit)}),
     "the picture drawn on every particle, a TGA file",
     [](const Effect& e, SettingValue& v) { v.path = e.emitter.spriteFile; },
     [](Effect& e, const SettingValue& v) {
         TgaImage loaded;
         if (!loadTga(loaded, v.path.c_str())) {
             return false;
         }
         e.emitter.image = std::move(loaded);
         e.emitter.spriteFile = v.path;
         return true;
     }},
    {"life", SettingGroup::Life, "seconds", 1, settingrows::single(settingrows::Real("life", 0.001, 60.0)),
     "how long each particle lives",
     [](const Effect& e, SettingValue& v) { v.numbers[0] = static_cast<double>(e.emitter.life); },
     [](Effect& e, const SettingValue& v) {
         e.emitter.life = static_cast<float>(v.numbers[0]);
         return true;
     }},
    {"duration", SettingGroup::Life, "seconds", 1, settingrows::single(settingrows::Real("duration", 0.0, 3600.0)),
     "how long a run emits after its key (the explosion bursts instead)",
     [](const Effect& e, SettingValue& v) { v.numbers[0] = static_cast<double>(e.duration); },
     [](Effect& e, const SettingValue& v) {
         e.duration = static_cast<float>(v.numbers[0]);
         return true;
     }},
});

// Every setting's value for one effect, in the table's order.
using EffectSettingValues = std::array<SettingValue, EffectSettingTable.size()>;

// What the effect holds now, setting by setting; of a fresh preset, the preset's values.
inline EffectSettingValues settingValuesOf(const Effect& effect)
{
    EffectSettingValues values;
    for (std::size_t row = 0; row < EffectSettingTable.size(); ++row) {
        EffectSettingTable[row].read(effect, values[row]);
    }
    return values;
}

// Gives the effect every value that differs from what it holds, as a file re-read or a reset to
// the preset needs; a value already held is left alone, so a trail in flight keeps its place
// unless its position changed. False when a sprite did not load (that setting is left as it was).
inline bool giveSettingValues(Effect& effect, const EffectSettingValues& values)
{
    const EffectSettingValues held = settingValuesOf(effect);
    bool given = true;
    for (std::size_t row = 0; row < EffectSettingTable.size(); ++row) {
        if (values[row] != held[row]) {
            given = EffectSettingTable[row].write(effect, values[row]) && given;
        }
    }
    return given;
}

// The lowercase name of a group, as the README and a panel show it.
inline constexpr const char* groupName(SettingGroup group)
{
    switch (group) {
    case SettingGroup::Emission: return "emission";
    case SettingGroup::Motion: return "motion";
    case SettingGroup::Look: return "look";
    case SettingGroup::Life: return "life";
    }
    return "";
}
