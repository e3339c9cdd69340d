// LoaderCheck: one of the game's file readers driven with arbitrary bytes, together with the
// properties its result must have whatever the bytes are. The fuzz targets and the replay of the
// kept inputs in the unit suite share these checks.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class LoaderCheck {
public:
    const char* name;  // the target's name, also the folder of its kept inputs

    // Writes whatever the loader needs besides the input into the working directory; false
    // when that failed. Runs once per process, before the first run.
    bool (*prepare)();

    // Feeds the input to the loader (through files in the working directory) and returns what
    // went wrong, or an empty string when every property held.
    std::string (*run)(std::span<const std::uint8_t> input);

    // Every check, in a fixed order.
    static std::span<const LoaderCheck> all();

    // The check of that name, or null.
    static const LoaderCheck* find(std::string_view name);
};

namespace loaderchecks {

// The enemy target splits its input at this byte into "stat.txt", "spell.txt" and
// "attack.txt"; a file the input has no part for is left out of the folder.
inline constexpr std::uint8_t EnemyFileSeparator = 0x1e;

bool prepareNothing();
bool prepareEnemyWorld();
// Writes a one-pixel flare.tga, the sprite a setting may name.
bool prepareSprite();

std::string checkTga(std::span<const std::uint8_t> input);
std::string checkItemCatalog(std::span<const std::uint8_t> input);
std::string checkAttackCatalog(std::span<const std::uint8_t> input);
std::string checkSpellCatalog(std::span<const std::uint8_t> input);
std::string checkEnemyLoader(std::span<const std::uint8_t> input);
// Not a loader of the game's data but of the capture tool's session records, outside input too.
std::string checkSessionRecord(std::span<const std::uint8_t> input);
// The effect settings files, which the game's developers write by hand.
std::string checkEffectSettings(std::span<const std::uint8_t> input);

} // namespace loaderchecks
