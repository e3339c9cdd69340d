// BattleView: drawing the combatants and the HUD as one.
#include "ui/BattleView.h"

#include "game/Character.h"
#include "ui/Hud.h"

BattleView::BattleView(Hud* battleHud, Character* battleHero, Character* battleEnemy)
    : hero(battleHero), enemy(battleEnemy), hud(battleHud)
{
}

void BattleView::draw()
{
    if (hero != nullptr) {
        hero->draw();
    }
    if (enemy != nullptr) {
        enemy->draw();
    }
    if (hud != nullptr) {
        hud->draw();
    }
}
