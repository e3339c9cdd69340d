// The battle set-up: hero, moves, equipment, orc, move menu, HUD, battle view, caption.
#include "app/BattleSetup.h"

#include "game/AttackCatalog.h"
#include "game/BattleNames.h"
#include "game/EnemyCatalog.h"
#include "game/Hero.h"
#include "game/ItemCatalog.h"
#include "game/SpellCatalog.h"
#include "ui/BattleView.h"
#include "ui/CaptionLabel.h"
#include "ui/Hud.h"
#include "ui/MoveMenu.h"
#include "ui/SceneList.h"

#include <new>

Hero* currentHero = nullptr;
Character* currentEnemy = nullptr;
BattleView* currentBattleView = nullptr;

namespace {

constexpr const char* HeroName = "Dade Vivezer";
constexpr const char* Caption = "Ultimate Mighty Dragon Final Fire Breath III (Limited Edition)";
constexpr int CaptionValues[] = {0, 400, 200};

// The record of that name, or null when the catalog could not be made or lacks it.
AttackMove* findAttack(const char* name)
{
    AttackCatalog* catalog = AttackCatalog::instance();
    return catalog != nullptr ? catalog->find(name) : nullptr;
}

SpellMove* findSpell(const char* name)
{
    SpellCatalog* catalog = SpellCatalog::instance();
    return catalog != nullptr ? catalog->find(name) : nullptr;
}

Item* findWeapon(const char* name)
{
    ItemCatalog* catalog = ItemCatalog::instance();
    return catalog != nullptr ? catalog->findWeapon(name) : nullptr;
}

Item* findArmor(const char* name)
{
    ItemCatalog* catalog = ItemCatalog::instance();
    return catalog != nullptr ? catalog->findArmor(name) : nullptr;
}

Character* findEnemy(const char* name)
{
    EnemyCatalog* catalog = EnemyCatalog::instance();
    return catalog != nullptr ? catalog->find(name) : nullptr;
}

// The hero with its moves and equipment, or null when memory ran out. The catalogs are asked
// in the same order either way, so the order of the data-file reads never changes.
Hero* teachHero()
{
    Hero* hero = new (std::nothrow) Hero(HeroName, 30, 30, 25, 20, 20, 150, 100, 0, 0, 1);
    for (const char* name : battlenames::HeroAttacks) {
        AttackMove* move = findAttack(name);
        if (hero != nullptr) {
            hero->learnAttack(move);
        }
    }
    for (const char* name : battlenames::HeroSpells) {
        SpellMove* move = findSpell(name);
        if (hero != nullptr) {
            hero->learnSpell(move);
        }
    }
    Item* weapon = findWeapon(battlenames::HeroWeapon);
    if (hero != nullptr && weapon != nullptr) {
        hero->equipWeapon(weapon);
    }
    Item* armor = findArmor(battlenames::HeroArmor);
    if (hero != nullptr && armor != nullptr) {
        hero->equipArmor(armor);
    }
    return hero;
}

} // namespace

void setupBattle()
{
    currentHero = teachHero();
    currentEnemy = findEnemy(battlenames::Enemy);
    buildMoveMenu(currentHero);
    buildHud(currentHero, currentEnemy);
    currentBattleView = new (std::nothrow) BattleView(currentHud, currentHero, currentEnemy);
    appendToSceneList(currentBattleView);
    if (CaptionLabel* caption = CaptionLabel::instance()) {
        caption->set(Caption, CaptionValues[0], CaptionValues[1], CaptionValues[2]);
    }
}
