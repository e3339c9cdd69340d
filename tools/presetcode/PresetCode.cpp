// Writing the presets' values as C++: the file's frame, one block per effect and one line per
// setting, the numbers in the settings file's exact forms with a float's suffix.
#include "tools/presetcode/PresetCode.h"

#include "particles/EffectSettingsFile.h"

#include <cstddef>

namespace {

// Builds the generated text wholly in memory and returns it; nothing here opens a file. presetCode
// walks the effects' rows and their values side by side, takes each constant's name from
// presetName, and has settingLine write each entry. No state is kept between calls, so equal
// inputs give equal text.
constexpr const char* Header =
    "// EffectPresetValues: every setting of every effect's preset, in the order of the table of\n"
    "// settings (particles/EffectSetting.h), as particles/EffectPresets.h gives them to the effects.\n"
    "// The presetcode tool writes this file from a settings file (README, \"Tuning an effect\"); a\n"
    "// test checks that it is exactly what the tool writes for the presets as they are, so edit it\n"
    "// by hand only in the same form, or run the tool.\n"
    "#pragma once\n"
    "\n"
    "#include \"particles/EffectPreset.h\"\n"
    "\n"
    "namespace presetvalues {\n";

constexpr const char* Footer = "\n} // namespace presetvalues\n";

// A float as a C++ literal of type float that the compiler reads to the same bits.
std::string floatLiteral(float value)
{
    std::string text = EffectSettingsFile::realText(value);
    // An f suffix needs a decimal point or an exponent before it: "3" becomes "3.0f", since 3f is
    // not valid C++, while "2.5" and a text with an exponent only gain the f.
    if (text.find_first_of(".e") == std::string::npos) {
        text += ".0";
    }
    return text + "f";
}

std::string settingLine(const EffectSetting& setting, const SettingValue& value)
{
    std::string line = std::string("    {\"") + setting.name + "\"";
    for (std::size_t i = 0; i < setting.count; ++i) {
        const SettingComponent& component = setting.components[i];
        // The name comes first, so every component is led by a comma; two reals 1.5 and 2 end the
        // line as , 1.5f, 2.0f},
        line += ", ";
        switch (component.kind) {
        case SettingKind::Path: line += "\"" + value.path + "\""; break;
        case SettingKind::Integer: line += std::to_string(static_cast<long long>(value.numbers[i])); break;
        case SettingKind::Real: line += floatLiteral(static_cast<float>(value.numbers[i])); break;
        }
    }
    return line + "},\n";
}

} // namespace

std::string presetName(std::string_view effectName)
{
    std::string name;
    bool capital = false;
    for (const char c : effectName) {
        if (c == '-') {
            capital = true;
            continue;
        }
        // A hyphen cannot stand in a C++ identifier, so it is dropped and the next letter raised:
        // "blue-fire" gives blueFire. A digit or capital after the hyphen stays as it is.
        name += capital && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        capital = false;
    }
    return name;
}

std::string presetCode(std::span<const EffectRow> rows, std::span<const EffectSettingValues> values)
{
    std::string text = Header;
    // Rows and values pair by index, and the shorter span ends the loop, so a row without values
    // gets no block.
    for (std::size_t effect = 0; effect < rows.size() && effect < values.size(); ++effect) {
        const EffectRow& row = rows[effect];
        text += std::string("\n// ") + row.keyName() + ": " + row.label + "\n";
        text += "inline constexpr EffectPreset " + presetName(row.name) + "{{\n";
        for (std::size_t setting = 0; setting < EffectSettingTable.size(); ++setting) {
            text += settingLine(EffectSettingTable[setting], values[effect][setting]);
        }
        text += "}};\n";
        text += "static_assert(followsSettingTable(" + presetName(row.name) + "));\n";
    }
    return text + Footer;
}
