// The effect settings reader driven with arbitrary bytes: it accepts or refuses line by line,
// never crashes, keeps only settings within their ranges, says every problem as the file's own
// line with its text escaped, and what it kept is written and read back unchanged.
#include "tests/fuzz/LoaderCheck.h"
#include "tests/support/ScratchFolder.h"

#include "base/Constants.h"
#include "particles/EffectSettingsFile.h"
#include "particles/EffectTable.h"

#include <algorithm>
#include <array>
#include <span>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* Name = "fuzz.txt";
// One white pixel, 24 bits: the sprite a kept setting may name.
constexpr std::array<std::uint8_t, 21> Sprite{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0, 255, 255, 255};

// Why an accepted value breaks its row's rules, or nothing.
std::string outsideItsRow(const EffectSetting& row, const SettingValue& value)
{
    // Only the first row.count components belong to the row.
    for (std::size_t i = 0; i < row.count; ++i) {
        const SettingComponent& component = row.components[i];
        const double number = value.numbers[i];
        switch (component.kind) {
        case SettingKind::Path:
            // For a path, component.max bounds the length in bytes. Two dots in a row count as a
            // fault anywhere, even inside a name such as "a..b.tga".
            if (value.path.empty() || value.path.size() > static_cast<std::size_t>(component.max) ||
                value.path[0] == '/' || value.path.find("..") != std::string::npos) {
                return "an unsafe sprite path was kept for " + std::string(row.name);
            }
            break;
        case SettingKind::Integer:
            // The cast to long long drops any fraction, so 2.5 becomes 2 and no longer equals
            // itself.
            if (number != static_cast<double>(static_cast<long long>(number)) || number < component.min ||
                number > component.max) {
                return "a whole number outside its range was kept for " + std::string(row.name);
            }
            break;
        case SettingKind::Real:
            // A kept real must be exactly a float, and NaN fails here because it equals nothing.
            // The limits are narrowed too: 0.1f widened to double is slightly above 0.1, so
            // against a maximum of 0.1 a double comparison would reject the limit itself.
            if (static_cast<double>(static_cast<float>(number)) != number ||
                static_cast<float>(number) < static_cast<float>(component.min) ||
                static_cast<float>(number) > static_cast<float>(component.max)) {
                return "a real outside its range was kept for " + std::string(row.name);
            }
            break;
        }
    }
    return {};
}

} // namespace

bool loaderchecks::prepareSprite()
{
    return ScratchFolder::writeFile("flare.tga", Sprite);
}

// Refused lines are no failure here: the entries kept from a file with problems are checked like
// any others. The result is the first fault found, or an empty string.
std::string loaderchecks::checkEffectSettings(std::span<const std::uint8_t> input)
{
    // The view borrows the input bytes and carries their length, so a zero byte does not end the
    // text.
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    const std::span<const std::string_view> names = EffectTable::names();
    const EffectSettingsFile file = EffectSettingsFile::parse(Name, text, names);
    if (file.problems.size() > constants::EffectSettingsProblemLimit + 1) {
        return std::to_string(file.problems.size()) + " problems were listed";
    }
    for (const std::string& problem : file.problems) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (problem.rfind(std::string(Name) + ":", 0) != 0) {
            return "a problem does not start with the file's name: " + problem.substr(0, 200);
        }
        const bool raw = std::any_of(problem.begin(), problem.end(), [](char c) {
            // Where char is signed, bytes from 0x80 up would be negative and pass for control
            // bytes without this cast.
            const auto byte = static_cast<unsigned char>(c);
            return byte < 0x20 || byte == 0x7f;
        });
        if (raw) {
            return "a problem holds a control byte of the file unescaped";
        }
    }
    std::vector<bool> seen(names.size() * EffectSettingTable.size(), false);
    for (const EffectSettingsFile::Entry& entry : file.entries) {
        // Both bounds must hold before the slot is computed. A setting index equal to the table
        // size would otherwise land on the next effect's first slot.
        if (entry.effect >= names.size() || entry.setting >= EffectSettingTable.size()) {
            return "a kept line names no effect's setting";
        }
        // One row of slots per effect: with 10 settings, effect 2 and setting 3 would give slot
        // 23.
        const std::size_t slot = entry.effect * EffectSettingTable.size() + entry.setting;
        if (seen[slot]) {
            return "a setting was kept twice for one effect";
        }
        seen[slot] = true;
        if (std::string fault = outsideItsRow(EffectSettingTable[entry.setting], entry.value); !fault.empty()) {
            return fault;
        }
    }
    // Written over empty values and read again, what was kept comes back the same.
    const EffectSettingValues empty{};
    std::vector<EffectSettingValues> values(names.size());
    // The same empty values are the starting point of both reads and the bases for writing, so a
    // setting omitted because it equals its base still reads back equal.
    const std::vector<EffectSettingValues> bases(names.size(), empty);
    for (std::size_t effect = 0; effect < names.size(); ++effect) {
        values[effect] = file.valuesFor(effect, empty);
    }
    const std::string written = EffectSettingsFile::writeChanged(names, values, bases);
    const EffectSettingsFile back = EffectSettingsFile::parse(Name, written, names);
    if (!back.ok()) {
        // Taking front() relies on a refused file listing at least one problem.
        return "a written file is refused: " + back.problems.front().substr(0, 200);
    }
    for (std::size_t effect = 0; effect < names.size(); ++effect) {
        if (back.valuesFor(effect, empty) != values[effect]) {
            return "the settings of " + std::string(names[effect]) + " changed when written and read back";
        }
    }
    return {};
}
