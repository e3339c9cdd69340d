// EffectSettingsInForce: the settings the game's effects have now, always their presets with one
// settings file laid over them (none at first), and the step from one such set to the next when
// a file is read again or a record says that other settings apply from here.
#pragma once

#include "particles/Effect.h"
#include "particles/EffectSetting.h"
#include "particles/EffectSettingsFile.h"

#include <span>
#include <string>
#include <vector>

class EffectSettingsInForce {
public:
    // The presets of the effect table's rows, from a fresh effect of each; they are in force at first.
    EffectSettingsInForce();
    // The given presets (one per effect, in the table's order) in force at first.
    explicit EffectSettingsInForce(std::vector<EffectSettingValues> presets);

    const std::vector<EffectSettingValues>& presets() const { return presets_; }
    // What the effects have now, one per effect.
    const std::vector<EffectSettingValues>& values() const { return values_; }

    // Makes the presets with the file's settings laid over them the ones in force, and gives each
    // effect (one per preset, in order) only the settings that differ from those in force before:
    // particles alive keep flying, and a spark trail carried on from its last run keeps its place,
    // unless the file moves them. The next press or emission uses the new settings. Sprites are
    // loaded first: when one does not load, nothing changes and the problem is returned.
    std::vector<std::string> give(const EffectSettingsFile& file, std::span<Effect* const> effects);

    // The settings lines of a file that gives what is in force now: one "effect.setting values"
    // line per setting that differs from its preset, in the table's order; none for the presets.
    std::vector<std::string> changedLines(std::span<const std::string_view> effectNames) const;

private:
    std::vector<EffectSettingValues> presets_;
    std::vector<EffectSettingValues> values_;
};
