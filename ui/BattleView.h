// BattleView: the battle screen's one drawable for both combatants and the HUD.
#pragma once

#include "base/Drawable.h"

class Character;
class Hud;

class BattleView : public Drawable {
public:
    Character* hero = nullptr;  // not owned
    Character* enemy = nullptr; // not owned
    Hud* hud = nullptr;         // not owned

    // The HUD comes first here although it is kept last.
    BattleView(Hud* battleHud, Character* battleHero, Character* battleEnemy);

    // Draws the hero, the enemy and the HUD in that order, skipping whichever is missing.
    void draw() override;
};
