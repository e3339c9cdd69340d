// EnemyCatalog's loading of one enemy folder.
#include "game/EnemyCatalog.h"

#include "base/Constants.h"
#include "game/AttackCatalog.h"
#include "game/ItemCatalog.h"
#include "game/SpellCatalog.h"

#include <new>

namespace {

// The enemy of a complete stat record, with the nine values in file order.
std::unique_ptr<Character> makeEnemy(const RecordReader& stats)
{
    return std::make_unique<Character>(stats.word(0), stats.integer(1), stats.integer(2), stats.integer(3),
                                       stats.integer(4), stats.integer(5), stats.integer(6), stats.integer(7),
                                       stats.integer(8), stats.integer(9));
}

// The catalogs are reached through their accessors at every use, so each one is loaded the
// first time the enemy needs it.
void equip(Character& enemy, const std::string& weaponName, const std::string& armorName)
{
    ItemCatalog* items = ItemCatalog::instance();
    enemy.equipWeapon(items != nullptr ? items->findWeapon(weaponName) : nullptr);
    items = ItemCatalog::instance();
    enemy.equipArmor(items != nullptr ? items->findArmor(armorName) : nullptr);
}

// Calls learn with the move name of every line of the move list at path, in file order.
// Running out of memory ends the list where it stands: the moves taught so far stay.
template <class Learn>
void forEachMoveName(const std::string& path, Learn learn)
{
    try {
        RecordReader names(path);
        while (names.nextRecord(EnemyCatalog::MoveListLayout)) {
            learn(names.word(0));
        }
    } catch (const std::bad_alloc&) {
    }
}

void teachSpells(Character& enemy, const std::string& path)
{
    forEachMoveName(path, [&enemy](const std::string& name) {
        SpellCatalog* spells = SpellCatalog::instance();
        enemy.learnSpell(spells != nullptr ? spells->find(name) : nullptr);
    });
}

void teachAttacks(Character& enemy, const std::string& path)
{
    forEachMoveName(path, [&enemy](const std::string& name) {
        AttackCatalog* attacks = AttackCatalog::instance();
        enemy.learnAttack(attacks != nullptr ? attacks->find(name) : nullptr);
    });
}

} // namespace

// Out of memory before the enemy is complete leaves no enemy; in its move lists, the moves
// taught so far.
EnemyCatalog::EnemyCatalog()
{
    try {
        loadEnemy(LoadedEnemy);
    } catch (const std::bad_alloc&) {
    }
    indexLists();
}

void EnemyCatalog::loadEnemy(const std::string& dir)
{
    const std::string folder = constants::EnemyRoot + dir;
    RecordReader stats(folder + StatFile);
    if (!stats.onlyRecord(StatLayout)) {
        return;
    }
    std::unique_ptr<Character> enemy = makeEnemy(stats);
    equip(*enemy, stats.word(WeaponField), stats.word(ArmorField));
    teachSpells(*enemy, folder + SpellFile);
    teachAttacks(*enemy, folder + AttackFile);
    enemies.push_back(std::move(enemy));
}
