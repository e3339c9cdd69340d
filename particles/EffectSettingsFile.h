// EffectSettingsFile: a text file of effect settings, one a line as "flame.speed 2.5", read
// against the names of the effects and the table of settings (particles/EffectSetting.h), and
// written from effects' values. What a file does not name keeps what the effect has.
#pragma once

#include "particles/EffectSetting.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class EffectSettingsFile {
public:
    // One line of the file that set a setting.
    struct Entry {
        std::size_t effect = 0;   // index into the effect names the file was read against
        std::size_t setting = 0;  // row of EffectSettingTable
        SettingValue value;       // within the row's ranges
        int line = 0;             // from 1
    };

    std::vector<Entry> entries;         // in file order; an effect's setting at most once
    std::vector<std::string> problems;  // "file:line: message", outside text escaped; empty when sound

    // Whether the file was read without a problem; only then are its settings meant to be used.
    bool ok() const { return problems.empty(); }

    // Reads the file at path: a regular file only, of at most constants::EffectSettingsLimit
    // bytes. Each line names an effect of effectNames and one of its settings; a sprite must load
    // from the working directory, the data folder.
    static EffectSettingsFile read(const std::string& path, std::span<const std::string_view> effectNames);

    // The same for text already in hand; fileName names it in the messages, which count its
    // first line as firstLine (text taken from a longer file).
    static EffectSettingsFile parse(std::string_view fileName, std::string_view text,
                                    std::span<const std::string_view> effectNames, int firstLine = 1);

    // The values of one effect (by its index among the names) once this file's settings are laid
    // over base, which is usually the effect's preset.
    EffectSettingValues valuesFor(std::size_t effect, EffectSettingValues base) const;

    // Gives the effects (one per name, in the names' order) what the file sets. Sprites are loaded
    // first: when one does not load, nothing is changed and the problem is returned; otherwise
    // every setting is given and the result is empty.
    std::vector<std::string> applyTo(std::span<Effect* const> effects) const;

    // The text of a file that sets every setting of every effect to values (one per name).
    static std::string writeEvery(std::span<const std::string_view> effectNames,
                                  std::span<const EffectSettingValues> values);

    // The text of a file that sets only what differs from presets (one per name, as values).
    static std::string writeChanged(std::span<const std::string_view> effectNames,
                                    std::span<const EffectSettingValues> values,
                                    std::span<const EffectSettingValues> presets);

    // The shortest text of a real that reads back to the very same float.
    static std::string realText(float value);
};
