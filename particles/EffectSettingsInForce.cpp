// Stepping the effects from one set of settings to the next.
#include "particles/EffectSettingsInForce.h"

#include "base/MessageText.h"
#include "particles/EffectTable.h"
#include "particles/TgaImage.h"

#include <utility>

namespace {

std::vector<EffectSettingValues> tablePresets()
{
    // Read from a newly built effect of each row, never from the game's own, whose settings may
    // already have been changed.
    std::vector<EffectSettingValues> presets;
    for (const EffectRow& row : EffectTable::rows()) {
        presets.push_back(settingValuesOf(*row.fresh()));
    }
    return presets;
}

// Decides which way a setting takes through give: a path needs an image loaded, which can fail,
// while the others are simply written.
bool isPath(std::size_t row) { return EffectSettingTable[row].components[0].kind == SettingKind::Path; }

} // namespace

EffectSettingsInForce::EffectSettingsInForce() : EffectSettingsInForce(tablePresets()) {}

// values_ copies presets_, not the moved-from parameter; this relies on presets_ being declared
// first in the class.
EffectSettingsInForce::EffectSettingsInForce(std::vector<EffectSettingValues> presets)
    : presets_(std::move(presets)), values_(presets_)
{
}

std::vector<std::string> EffectSettingsInForce::give(const EffectSettingsFile& file, std::span<Effect* const> effects)
{
    std::vector<EffectSettingValues> next;
    for (std::size_t effect = 0; effect < presets_.size(); ++effect) {
        // Starts from the preset, not from values_, so a setting the new file no longer names goes
        // back. With a preset of 2, an old file giving 2.5 and a new one silent, next holds 2,
        // differs from 2.5 and is written.
        next.push_back(file.valuesFor(effect, presets_[effect]));
    }
    // The sprites first, so that one gone since the file was read leaves every effect as it was.
    struct Sprite {
        std::size_t effect;
        std::size_t row;
        TgaImage image;
    };
    std::vector<Sprite> sprites;
    for (std::size_t effect = 0; effect < next.size() && effect < effects.size(); ++effect) {
        for (std::size_t row = 0; row < EffectSettingTable.size(); ++row) {
            if (isPath(row) && next[effect][row] != values_[effect][row]) {
                Sprite sprite{effect, row, {}};
                if (!loadTga(sprite.image, next[effect][row].path.c_str())) {
                    return {messagetext::escaped(messagetext::shown(next[effect][row].path) +
                                                 " no longer loads; no setting was changed")};
                }
                sprites.push_back(std::move(sprite));
            }
        }
    }
    for (std::size_t effect = 0; effect < next.size() && effect < effects.size(); ++effect) {
        for (std::size_t row = 0; row < EffectSettingTable.size(); ++row) {
            if (!isPath(row) && next[effect][row] != values_[effect][row]) {
                EffectSettingTable[row].write(*effects[effect], next[effect][row]);
            }
        }
    }
    // Nothing is loaded from here on: each image is moved in together with its file name, so the
    // two stay in step.
    for (Sprite& sprite : sprites) {
        Effect& effect = *effects[sprite.effect];
        effect.emitter.image = std::move(sprite.image);
        effect.emitter.spriteFile = next[sprite.effect][sprite.row].path;
    }
    // Must come last, since both passes above compare next with the old values_ to find what
    // changed.
    values_ = std::move(next);
    return {};
}

std::vector<std::string> EffectSettingsInForce::changedLines(std::span<const std::string_view> effectNames) const
{
    const std::string written = EffectSettingsFile::writeChanged(effectNames, values_, presets_);
    const std::string_view text = written;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // Without a further newline find gives npos, which min cuts to the text's size. For "a
        // 1\nb 2" the ends are 3 and 7, and start then becomes 8, which ends the loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        // The written file's header is comments, and a blank line parts its effects.
        if (!line.empty() && line.front() != '#') {
            lines.emplace_back(line);
        }
        start = end + 1;
    }
    return lines;
}
