// EffectPresetValues: every setting of every effect's preset, in the order of the table of
// settings (particles/EffectSetting.h), as particles/EffectPresets.h gives them to the effects.
// The presetcode tool writes this file from a settings file (README, "Tuning an effect"); a
// test checks that it is exactly what the tool writes for the presets as they are, so edit it
// by hand only in the same form, or run the tool.
#pragma once

#include "particles/EffectPreset.h"

namespace presetvalues {

// F1: flame
inline constexpr EffectPreset flame{{
    {"position", 3.0f, 0.0f, 0.0f},
    {"direction", 0.0f, 0.0f, 0.0f},
    {"spread", 0.0f},
    {"rate", 300},
    {"jitter", -100, 100, 200.0f},
    {"speed", 5.0f},
    {"gravity", 0.0f, 2.0f, 0.0f},
    {"velocity", 0.0f, 0.0f, 0.0f},
    {"start-size", 1.0f},
    {"end-size", 0.5f},
    {"start-alpha", 1.0f},
    {"end-alpha", 0.0f},
    {"start-colour", 1.0f, 0.0f, 0.0f},
    {"end-colour", 1.0f, 0.55f, 0.1f},
    {"sprite", "flare.tga"},
    {"life", 2.0f},
    {"duration", 2.0f},
}};
static_assert(followsSettingTable(flame));

// F3: explosion (hold it)
inline constexpr EffectPreset explosion{{
    {"position", 0.0f, 0.0f, 0.0f},
    {"direction", 1.0f, 1.0f, 1.0f},
    {"spread", 360.0f},
    {"rate", 0},
    {"jitter", -100, 100, 200.0f},
    {"speed", 10.0f},
    {"gravity", 0.0f, 0.0f, 0.0f},
    {"velocity", 0.0f, 0.0f, 0.0f},
    {"start-size", 3.0f},
    {"end-size", 2.0f},
    {"start-alpha", 1.0f},
    {"end-alpha", 0.0f},
    {"start-colour", 1.0f, 0.0f, 0.0f},
    {"end-colour", 1.0f, 0.55f, 0.1f},
    {"sprite", "flare.tga"},
    {"life", 1.0f},
    {"duration", 0.0f},
}};
static_assert(followsSettingTable(explosion));

// F2: spark trail
inline constexpr EffectPreset sparkTrail{{
    {"position", 0.0f, 0.0f, 0.0f},
    {"direction", 0.0f, 0.0f, 0.0f},
    {"spread", 360.0f},
    {"rate", 200},
    {"jitter", -10, 10, 200.0f},
    {"speed", 10.0f},
    {"gravity", 0.0f, -0.5f, 0.0f},
    {"velocity", 2.857143f, 2.857143f, 0.0f},
    {"start-size", 0.3f},
    {"end-size", 0.2f},
    {"start-alpha", 1.0f},
    {"end-alpha", 0.0f},
    {"start-colour", 1.0f, 1.0f, 1.0f},
    {"end-colour", 1.0f, 1.0f, 1.0f},
    {"sprite", "flare.tga"},
    {"life", 1.0f},
    {"duration", 0.7f},
}};
static_assert(followsSettingTable(sparkTrail));

// F4: fireball
inline constexpr EffectPreset fireball{{
    {"position", 0.0f, 0.0f, 0.0f},
    {"direction", 0.0f, 0.0f, 0.0f},
    {"spread", 0.0f},
    {"rate", 600},
    {"jitter", -75, 75, 200.0f},
    {"speed", 5.0f},
    {"gravity", 0.0f, 10.0f, 0.0f},
    {"velocity", -20.0f, 0.0f, 0.0f},
    {"start-size", 1.0f},
    {"end-size", 0.5f},
    {"start-alpha", 1.0f},
    {"end-alpha", 0.0f},
    {"start-colour", 1.0f, 0.0f, 0.0f},
    {"end-colour", 1.0f, 0.55f, 0.1f},
    {"sprite", "flare.tga"},
    {"life", 0.3f},
    {"duration", 0.5f},
}};
static_assert(followsSettingTable(fireball));

// F5: aura
inline constexpr EffectPreset aura{{
    {"position", 0.0f, 0.0f, 0.0f},
    {"direction", 0.5f, 0.5f, 0.5f},
    {"spread", 360.0f},
    {"rate", 700},
    {"jitter", -100, 100, 200.0f},
    {"speed", 10.0f},
    {"gravity", 0.0f, 0.0f, 0.0f},
    {"velocity", 0.0f, 0.0f, 0.0f},
    {"start-size", 3.0f},
    {"end-size", 2.0f},
    {"start-alpha", 1.0f},
    {"end-alpha", 0.0f},
    {"start-colour", 0.0f, 1.0f, 0.0f},
    {"end-colour", 0.1f, 1.0f, 0.1f},
    {"sprite", "flare.tga"},
    {"life", 1.0f},
    {"duration", 3.0f},
}};
static_assert(followsSettingTable(aura));

} // namespace presetvalues
