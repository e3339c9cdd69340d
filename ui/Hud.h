// Hud: the heads-up display with both combatants' names, HP and AP as they were when it was
// built, and the start-up step that builds it.
#pragma once

#include "base/Drawable.h"
#include "ui/BitmapFont.h"

#include <cstdint>
#include <memory>
#include <string>

class Character;

class Hud : public Drawable {
public:
    std::string heroName;
    std::string enemyName;
    std::int32_t heroHp = 0;   // hit points when the HUD was built
    std::int32_t heroAp = 0;   // action points when the HUD was built
    std::int32_t enemyHp = 0;  // hit points when the HUD was built
    std::int32_t enemyAp = 0;  // action points when the HUD was built
    std::unique_ptr<BitmapFont> font;  // null when memory ran out
    bool heroShown = true;             // false when buildHud had no hero: its row is left out
    bool enemyShown = true;            // false when buildHud had no enemy: its row is left out

    // Makes the font, so a GL context must be current.
    Hud(std::string hero, std::int32_t heroHitPoints, std::int32_t heroActionPoints, std::string enemy,
        std::int32_t enemyHitPoints, std::int32_t enemyActionPoints);

    // Draws the hero's row at y 550 and the enemy's at y 565 of the 800 x 600 screen: the name at
    // x 0, the HP and AP after a column wide enough for the longer name. Leaves the projection
    // matrix selected.
    void draw() override;

private:
    // Prints one combatant's name at x 0 and its points at the column, on the row's y.
    void printRow(float y, float column, const std::string& name, const char* points);
};

// The HUD of the battle; null until buildHud, and null when it could not be made.
extern Hud* currentHud;

// Makes the HUD from the combatants' names, HP and AP and keeps it in currentHud. A missing
// combatant's row is left out; the other still shows.
void buildHud(Character* hero, Character* enemy);
