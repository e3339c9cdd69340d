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
#include <string>

Hero* currentHero = nullptr;
Character* currentEnemy = nullptr;
BattleView* currentBattleView = nullptr;

namespace {

constexpr const char* HeroName = "Dade Vivezer";
constexpr const char* Caption = "Ultimate Mighty Dragon Final Fire Breath III (Limited Edition)";
constexpr int CaptionValues[] = {0, 400, 200};

// The record of that name from the catalog's lookup, or null when the catalog could not be
// made or lacks it.
template <class Catalog, class Record>
Record* lookUp(Record* (Catalog::*find)(std::string) const, const char* name)
{
    const Catalog* catalog = Catalog::instance();
    return catalog != nullptr ? (catalog->*find)(name) : nullptr;
}

// The hero with its moves and equipment, or null when memory ran out. The catalogs are asked
// in the same order either way, so the order of the data-file reads never changes.
Hero* teachHero()
{
    Hero* hero = new (std::nothrow) Hero(HeroName, 30, 30, 25, 20, 20, 150, 100, 0, 0, 1);
    for (const char* name : battlenames::HeroAttacks) {
        AttackMove* move = lookUp(&AttackCatalog::find, name);
        if (hero != nullptr) {
            hero->learnAttack(move);
        }
    }
    for (const char* name : battlenames::HeroSpells) {
        SpellMove* move = lookUp(&SpellCatalog::find, name);
        if (hero != nullptr) {
            hero->learnSpell(move);
        }
    }
    Item* weapon = lookUp(&ItemCatalog::findWeapon, battlenames::HeroWeapon);
    if (hero != nullptr && weapon != nullptr) {
        hero->equipWeapon(weapon);
    }
    Item* armor = lookUp(&ItemCatalog::findArmor, battlenames::HeroArmor);
    if (hero != nullptr && armor != nullptr) {
        hero->equipArmor(armor);
    }
    return hero;
}

} // namespace

void setupBattle()
{
    currentHero = teachHero();
    currentEnemy = lookUp(&EnemyCatalog::find, battlenames::Enemy);
    buildMoveMenu(currentHero);
    buildHud(currentHero, currentEnemy);
    currentBattleView = new (std::nothrow) BattleView(currentHud, currentHero, currentEnemy);
    appendToSceneList(currentBattleView);
    if (CaptionLabel* caption = CaptionLabel::instance()) {
        caption->set(Caption, CaptionValues[0], CaptionValues[1], CaptionValues[2]);
    }
}
