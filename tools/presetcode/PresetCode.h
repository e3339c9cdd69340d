// PresetCode: the text of particles/EffectPresetValues.h for given values of every effect, so
// that a settings file tuned in the lab or the game becomes the game's presets.
#pragma once

#include "particles/EffectRow.h"
#include "particles/EffectSetting.h"

#include <span>
#include <string>
#include <string_view>

// The C++ name of an effect's preset values for its table name: "spark-trail" is sparkTrail.
std::string presetName(std::string_view effectName);

// The whole text of the presets' values file: one preset per row, in the table's order, with
// values (one per row) written so that every float reads back to the very same bits.
std::string presetCode(std::span<const EffectRow> rows, std::span<const EffectSettingValues> values);
