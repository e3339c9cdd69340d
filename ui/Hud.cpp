// Hud: construction from the combatants and drawing in screen coordinates.
#include "ui/Hud.h"

#include "base/Constants.h"
#include "game/Character.h"
#include "ui/ScreenSpace.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <utility>

namespace {

// Shows both combatants' names and points as two rows of text. buildHud copies the values out of
// the characters into a new Hud, and draw formats those copies, so a later change to a character
// does not show until buildHud runs again. Both rows share one font, which printRow moves before
// each piece of text.
constexpr float HeroRowY = 550.0f;   // screen units from the bottom
constexpr float EnemyRowY = 565.0f;  // screen units from the bottom
constexpr std::size_t ColumnPerCharacter = 15;  // screen units of column per character of the longer name
constexpr const char* PointsFormat = "%d HP / %d AP";

} // namespace

Hud* currentHud = nullptr;

Hud::Hud(std::string hero, std::int32_t heroHitPoints, std::int32_t heroActionPoints, std::string enemy,
         std::int32_t enemyHitPoints, std::int32_t enemyActionPoints)
    : heroName(std::move(hero)),
      enemyName(std::move(enemy)),
      heroHp(heroHitPoints),
      heroAp(heroActionPoints),
      enemyHp(enemyHitPoints),
      enemyAp(enemyActionPoints),
      font(new (std::nothrow) BitmapFont(constants::FontFace, constants::FontHeight))
{
}

void Hud::draw()
{
    // Kept outside the font check so that begin and end stay paired even when there is no font.
    screenspace::begin();
    if (font != nullptr) {
        char heroLine[BitmapFont::TextCapacity];
        char enemyLine[BitmapFont::TextCapacity];
        std::snprintf(heroLine, sizeof heroLine, PointsFormat, heroHp, heroAp);
        std::snprintf(enemyLine, sizeof enemyLine, PointsFormat, enemyHp, enemyAp);
        // The longer name sets the column for both rows: names of 6 and 9 characters give 15 * 9 =
        // 135.
        const auto column =
            static_cast<float>(ColumnPerCharacter * std::max(heroName.size(), enemyName.size()));
        if (heroShown) {
            printRow(HeroRowY, column, heroName, heroLine);
        }
        if (enemyShown) {
            printRow(EnemyRowY, column, enemyName, enemyLine);
        }
    }
    screenspace::end();
}

// Needs a non-null font, which draw checks first.
void Hud::printRow(float y, float column, const std::string& name, const char* points)
{
    font->position = {0.0f, y, 0.0f};
    font->print("%s", name.c_str());
    font->position = {column, y, 0.0f};
    font->print("%s", points);
}

void buildHud(Character* hero, Character* enemy)
{
    const auto nameOf = [](const Character* who) { return who != nullptr ? who->name() : std::string(); };
    const auto hpOf = [](const Character* who) { return who != nullptr ? who->hp() : 0; };
    const auto apOf = [](const Character* who) { return who != nullptr ? who->ap() : 0; };
    currentHud = new (std::nothrow) Hud(nameOf(hero), hpOf(hero), apOf(hero), nameOf(enemy), hpOf(enemy), apOf(enemy));
    if (currentHud != nullptr) {
        // A missing combatant was passed as an empty name and zeros; these flags tell it from a
        // real one with 0 HP.
        currentHud->heroShown = hero != nullptr;
        currentHud->enemyShown = enemy != nullptr;
    }
}
