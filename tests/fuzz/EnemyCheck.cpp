// The enemy loader with an arbitrary enemy folder. The input is split into the folder's three
// files; the item and move catalogs it looks names up in are a small fixed world. Whatever the
// bytes, the loader must either add nothing (when the stat file's one scan of a word, nine
// integers and two words stops short) or add one enemy that is exactly the stat file's record,
// equipped and taught only with records of the catalogs.
#include "tests/fuzz/FieldScanner.h"
#include "tests/fuzz/LoaderCheck.h"
#include "tests/support/ScratchFolder.h"
#include "tests/fuzz/TextTokens.h"

#include "game/AttackCatalog.h"
#include "game/EnemyCatalog.h"
#include "game/ItemCatalog.h"
#include "game/SpellCatalog.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::size_t ValueCount = 9;
constexpr std::size_t FileCount = 3;     // stat, spell, attack

// The folder the catalog loads, as the loader builds its paths.
const std::array<std::string, FileCount> EnemyFiles{
    std::string("enemies/") + EnemyCatalog::LoadedEnemy + EnemyCatalog::StatFile,
    std::string("enemies/") + EnemyCatalog::LoadedEnemy + EnemyCatalog::SpellFile,
    std::string("enemies/") + EnemyCatalog::LoadedEnemy + EnemyCatalog::AttackFile,
};

// The fixed world of the enemy target: a few of each kind, one name in two lists.
constexpr const char* WorldWeapons = "Club 9 0.8 10\nLongSword 12 0.9 120\nDagger 5.5 1 25\nClub 1 1 1\n";
constexpr const char* WorldArmors = "HideArmor 5 0.25 45\nShield 6 0.2 80\nClub 2 2 2\n";
constexpr const char* WorldAttacks = "Smash 1.4 0.8 3\nBite 0.8 1 0\nSlash 1 0.95 0\n";
constexpr const char* WorldSpells = "Curse 0 0.7 20 2\nPoison 0.5 0.9 8 3\nUltima 4 0.95 60 1\n";

// The input cut at the separator byte; parts past the third belong to the third.
std::vector<std::span<const std::uint8_t>> splitFiles(std::span<const std::uint8_t> input)
{
    std::vector<std::span<const std::uint8_t>> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < input.size() && parts.size() + 1 < FileCount; ++i) {
        if (input[i] == loaderchecks::EnemyFileSeparator) {
            parts.push_back(input.subspan(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(input.subspan(start));
    return parts;
}

// The stat file's record as its scan reads it.
struct StatRecord {
    std::string name;
    std::array<std::int32_t, ValueCount> values{};
    std::string weapon;
    std::string armor;
};

// The record when the scan of the stat file reads all twelve fields, which the loader must
// then accept; nothing when it stops short.
std::optional<StatRecord> statRecord(std::span<const std::uint8_t> stat)
{
    FieldScanner scan(stat);
    StatRecord record;
    const std::optional<std::string> name = scan.word();
    if (!name) {
        return std::nullopt;
    }
    record.name = *name;
    for (std::int32_t& value : record.values) {
        const std::optional<std::int32_t> read = scan.integer();
        if (!read) {
            return std::nullopt;
        }
        value = *read;
    }
    const std::optional<std::string> weapon = scan.word();
    const std::optional<std::string> armor = scan.word();
    if (!weapon || !armor) {
        return std::nullopt;
    }
    record.weapon = *weapon;
    record.armor = *armor;
    return record;
}

// What differs between the enemy's nine values, HP and AP and the stat file's, or empty.
std::string checkValues(const Character& enemy, const std::array<std::int32_t, ValueCount>& values)
{
    const std::array<std::int32_t, ValueCount> got{enemy.stat1, enemy.stat2, enemy.stat3, enemy.stat4, enemy.stat5,
                                                   enemy.maxHp, enemy.maxAp, enemy.stat8, enemy.stat9};
    for (std::size_t i = 0; i < ValueCount; ++i) {
        if (got[i] != values[i]) {
            return "value " + std::to_string(i + 1) + " is " + std::to_string(got[i]) + ", the file says " +
                   std::to_string(values[i]);
        }
    }
    if (enemy.hp() != enemy.maxHp || enemy.ap() != enemy.maxAp) {
        return "the enemy does not start with full HP and AP";
    }
    return {};
}

// What is wrong with the enemy's equipment and the values it copied from it, or empty.
std::string checkEquipment(const Character& enemy, const StatRecord& stat)
{
    ItemCatalog* items = ItemCatalog::instance();
    if (items == nullptr) {
        return "no item catalog";
    }
    if (enemy.weapon != items->findWeapon(stat.weapon)) {
        return "the weapon is not the catalog's \"" + stat.weapon + "\"";
    }
    if (enemy.armor != items->findArmor(stat.armor)) {
        return "the armour is not the catalog's \"" + stat.armor + "\"";
    }
    const float weapon1 = enemy.weapon != nullptr ? enemy.weapon->value1() : 0.0f;
    const float weapon2 = enemy.weapon != nullptr ? enemy.weapon->value2() : 0.0f;
    const float armor1 = enemy.armor != nullptr ? enemy.armor->value1() : 0.0f;
    const float armor2 = enemy.armor != nullptr ? enemy.armor->value2() : 0.0f;
    if (enemy.weaponValue1 != weapon1 || enemy.weaponValue2 != weapon2 || enemy.armorValue1 != armor1 ||
        enemy.armorValue2 != armor2) {
        return "the copied equipment values are not those of the equipped items";
    }
    return {};
}

// Every learnt move must be a record of its catalog, and no more can be learnt than the list
// file has tokens (an absent file teaches nothing).
template <class MoveRecord>
std::string checkMoves(const std::vector<MoveRecord*>& learnt, const std::vector<std::unique_ptr<MoveRecord>>& catalog,
                       std::size_t tokenCount, const char* kind)
{
    if (learnt.size() > tokenCount) {
        return std::to_string(learnt.size()) + " " + kind + " learnt from a list of " + std::to_string(tokenCount) +
               " tokens";
    }
    for (const MoveRecord* move : learnt) {
        const bool known = std::any_of(catalog.begin(), catalog.end(),
                                       [move](const std::unique_ptr<MoveRecord>& record) { return record.get() == move; });
        if (!known) {
            return std::string("a learnt ") + kind + " is not a record of its catalog";
        }
    }
    return {};
}

// What is wrong with the loaded enemy as a whole, or empty.
std::string checkEnemy(const Character& enemy, const StatRecord& stat, std::size_t spellTokens,
                       std::size_t attackTokens)
{
    if (enemy.name() != stat.name) {
        return "the enemy is named \"" + enemy.name() + "\", the stat file says \"" + stat.name + "\"";
    }
    std::string problem = checkValues(enemy, stat.values);
    if (problem.empty()) {
        problem = checkEquipment(enemy, stat);
    }
    SpellCatalog* spells = SpellCatalog::instance();
    AttackCatalog* attacks = AttackCatalog::instance();
    if (problem.empty() && (spells == nullptr || attacks == nullptr)) {
        problem = "no move catalogs";
    }
    if (problem.empty()) {
        problem = checkMoves(enemy.spells_, spells->spells, spellTokens, "spells");
    }
    if (problem.empty()) {
        problem = checkMoves(enemy.attacks_, attacks->attacks, attackTokens, "attacks");
    }
    return problem;
}

} // namespace

bool loaderchecks::prepareEnemyWorld()
{
    const bool written = ScratchFolder::writeFile("items/weapon.txt", std::string(WorldWeapons)) &&
                         ScratchFolder::writeFile("items/armor.txt", std::string(WorldArmors)) &&
                         ScratchFolder::writeFile("moves/attack.txt", std::string(WorldAttacks)) &&
                         ScratchFolder::writeFile("moves/spell.txt", std::string(WorldSpells));
    // Made here, in this folder, so that every later run looks names up in the same world.
    return written && ItemCatalog::instance() != nullptr && AttackCatalog::instance() != nullptr &&
           SpellCatalog::instance() != nullptr;
}

std::string loaderchecks::checkEnemyLoader(std::span<const std::uint8_t> input)
{
    const std::vector<std::span<const std::uint8_t>> parts = splitFiles(input);
    std::array<std::size_t, FileCount> tokenCounts{};
    for (std::size_t file = 0; file < FileCount; ++file) {
        ScratchFolder::removeFile(EnemyFiles[file]);
        if (file < parts.size()) {
            if (!ScratchFolder::writeFile(EnemyFiles[file], parts[file])) {
                return "could not write " + EnemyFiles[file];
            }
            tokenCounts[file] = TextTokens(parts[file]).tokens.size();
        }
    }
    const std::optional<StatRecord> stat = statRecord(parts[0]);
    const EnemyCatalog catalog;
    if (!stat) {
        return catalog.enemies.empty() ? std::string{}
                                       : "an enemy was added from a stat file without a complete record";
    }
    if (catalog.enemies.size() != 1 || catalog.enemies[0] == nullptr) {
        return "expected one enemy from a complete stat record, got " + std::to_string(catalog.enemies.size());
    }
    return checkEnemy(*catalog.enemies[0], *stat, tokenCounts[1], tokenCounts[2]);
}
