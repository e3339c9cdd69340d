// EffectPreset: every setting an effect starts with, one entry per row of the table of settings
// (particles/EffectSetting.h) in its order, each named as a settings file names it. The game's
// presets are written this way in particles/EffectPresetValues.h, so that a tuned settings file
// can be carried into them by a tool; an effect's constructor gives them with givePreset.
#pragma once

#include "particles/EffectSetting.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// One setting of a preset: its name and its numbers (as many as the setting takes, whole numbers
// held exactly as floats), or its file.
struct PresetSetting {
    std::string_view name;                                      // a row of EffectSettingTable
    std::array<float, SettingValue::MaxComponents> numbers{};   // the first count are used
    std::string_view path;                                      // a path setting's file

    constexpr PresetSetting(std::string_view setting, float first, float second = 0.0f, float third = 0.0f)
        : name(setting), numbers{first, second, third}
    {
    }

    constexpr PresetSetting(std::string_view setting, std::string_view file) : name(setting), path(file) {}
};

// Every setting of one effect, in the table's order.
using EffectPreset = std::array<PresetSetting, EffectSettingTable.size()>;

// Whether the preset names the table's settings in the table's order, with a file exactly where
// the table takes one: what keeps a hand edit of the presets from giving a value to the wrong
// setting.
constexpr bool followsSettingTable(const EffectPreset& preset)
{
    for (std::size_t row = 0; row < EffectSettingTable.size(); ++row) {
        const bool takesPath = EffectSettingTable[row].components[0].kind == SettingKind::Path;
        if (preset[row].name != EffectSettingTable[row].name || takesPath == preset[row].path.empty()) {
            return false;
        }
    }
    return true;
}

// Gives a freshly built effect its preset, setting by setting, as a settings file would: the
// position through setOrigin (so the derived class's own origin is set when this is called from
// its constructor's body), the sprite loaded from the working directory and its file remembered
// even when it does not load.
inline void givePreset(Effect& effect, const EffectPreset& preset)
{
    for (std::size_t row = 0; row < EffectSettingTable.size(); ++row) {
        const EffectSetting& setting = EffectSettingTable[row];
        if (setting.components[0].kind == SettingKind::Path) {
            effect.emitter.loadTexture(std::string(preset[row].path).c_str());
            continue;
        }
        SettingValue value;
        for (std::size_t i = 0; i < setting.count; ++i) {
            value.numbers[i] = static_cast<double>(preset[row].numbers[i]);
        }
        setting.write(effect, value);
    }
}
