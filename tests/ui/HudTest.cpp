// The HUD and the battle view on a real GL context with the FreeType glyphs: where the four
// texts land, what they say, and the GL state left behind.
#include "ui/BattleView.h"
#include "ui/Hud.h"

#include "game/Character.h"
#include "tests/ui/ScreenDrawTest.h"
#include "tests/ui/ScreenText.h"

#include <string>

namespace {

// One row of the HUD as it must appear: the text at (x, y).
struct Text {
    float x, y;
    std::string bytes;
};

} // namespace

class HudTest : public ScreenDrawTest {
protected:
    // The picture of the given texts drawn straight from the font's glyph lists.
    std::vector<std::uint8_t> pictureOf(const BitmapFont& font, const std::vector<Text>& texts)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        for (const Text& text : texts) {
            screentext::drawLiteral(font, text.x, text.y, text.bytes);
        }
        return readPixels();
    }
};

TEST_F(HudTest, DrawsNamesAndPointsInTwoRowsAfterAColumnForTheLongerName)
{
    struct Case {
        std::string heroName;
        int heroHp, heroAp;
        std::string enemyName;
        int enemyHp, enemyAp;
        float column;
        std::string heroLine, enemyLine;
    };
    const Case cases[] = {
        {"Dade Vivezer", 150, 100, "Orc", 150, 10, 180.0f, "150 HP / 100 AP", "150 HP / 10 AP"},
        {"", 5, 6, "", 7, 8, 0.0f, "5 HP / 6 AP", "7 HP / 8 AP"},
        {"Ann", -12, 0, "Goblin King", 0, -2147483647 - 1, 165.0f, "-12 HP / 0 AP", "0 HP / -2147483648 AP"},
        // Names are shown as they stand: no part of them is a conversion.
        {"50%s%n%d", 1, 2, "%%", 3, 4, 120.0f, "1 HP / 2 AP", "3 HP / 4 AP"},
    };
    for (const Case& c : cases) {
        Hud hud(c.heroName, c.heroHp, c.heroAp, c.enemyName, c.enemyHp, c.enemyAp);
        ASSERT_NE(hud.font, nullptr);
        glClear(GL_COLOR_BUFFER_BIT);
        hud.draw();
        const std::vector<std::uint8_t> drawn = readPixels();
        EXPECT_GT(litPixels(0, 0, Width, Height), 0);
        const std::vector<std::uint8_t> expected = pictureOf(*hud.font, {{0.0f, 550.0f, c.heroName},
                                                                          {c.column, 550.0f, c.heroLine},
                                                                          {0.0f, 565.0f, c.enemyName},
                                                                          {c.column, 565.0f, c.enemyLine}});
        EXPECT_EQ(screentext::differingPixels(drawn, expected), 0) << "hero \"" << c.heroName << "\"";
        EXPECT_EQ(screentext::litColors(drawn, Width, 0, 0, Width, Height), std::vector<std::uint32_t>{0xffffff})
            << "all four texts are white";
    }
}

// Read off the picture alone: the names at x 0, the points from x 180 on, the hero's row on
// y 550 and the enemy's higher up on y 565.
TEST_F(HudTest, RowsAndColumnLieWhereTheScreenPutsThem)
{
    Hud hud("Dade Vivezer", 150, 100, "Orc", 150, 10);
    hud.draw();
    const std::vector<std::uint8_t> picture = readPixels();
    using screentext::litBounds;

    // Only the hero's name reaches past x 40 left of the column; it has no descenders.
    const screentext::Bounds heroName = litBounds(picture, Width, 40, 500, 150, Height);
    ASSERT_FALSE(heroName.empty());
    EXPECT_EQ(heroName.bottom, 550) << "the hero's name stands on y 550";
    EXPECT_LT(heroName.top, 565);

    const screentext::Bounds bothNames = litBounds(picture, Width, 0, 500, 40, Height);
    ASSERT_FALSE(bothNames.empty());
    EXPECT_EQ(bothNames.left, 0);
    EXPECT_GE(bothNames.top, 574) << "the enemy's name rises above the hero's: its row is on y 565";
    EXPECT_LE(bothNames.top, 582);

    EXPECT_TRUE(litBounds(picture, Width, 150, 500, 180, Height).empty()) << "nothing between the name and the column";
    const screentext::Bounds points = litBounds(picture, Width, 180, 500, Width, Height);
    ASSERT_FALSE(points.empty());
    EXPECT_LE(points.left, 183) << "the points start at the column, x 180";
    EXPECT_TRUE(litBounds(picture, Width, 0, 0, Width, 500).empty()) << "the HUD draws only at the top";
}

TEST_F(HudTest, DrawRestoresBothMatricesAndLeavesTheProjectionSelected)
{
    Hud hud("Dade Vivezer", 150, 100, "Orc", 150, 10);
    expectScreenDrawRestores([&] { hud.draw(); });
    EXPECT_GT(litPixels(0, 0, Width, Height), 0);
}

TEST_F(HudTest, WithoutItsFontTheHudDrawsNothingAndStillRestores)
{
    Hud hud("Dade Vivezer", 150, 100, "Orc", 150, 10);
    hud.font.reset();
    expectScreenDrawRestores([&] { hud.draw(); });
    EXPECT_EQ(litPixels(0, 0, Width, Height), 0);
}

TEST_F(HudTest, BuildHudCopiesTheCombatantsAsTheyAreThen)
{
    Character hero("Dade Vivezer", 30, 30, 25, 20, 20, 150, 100, 0, 0);
    Character enemy("Orc", 1, 2, 3, 4, 5, 80, 12, 8, 9);
    buildHud(&hero, &enemy);
    ASSERT_NE(currentHud, nullptr);
    EXPECT_EQ(currentHud->heroName, "Dade Vivezer");
    EXPECT_EQ(currentHud->heroHp, 150);
    EXPECT_EQ(currentHud->heroAp, 100);
    EXPECT_EQ(currentHud->enemyName, "Orc");
    EXPECT_EQ(currentHud->enemyHp, 80);
    EXPECT_EQ(currentHud->enemyAp, 12);
    EXPECT_NE(currentHud->font, nullptr);

    currentHud->draw();
    const std::vector<std::uint8_t> before = readPixels();
    hero.setHp(1);
    enemy.setAp(-5);
    hero.name_ = "Someone Else";
    glClear(GL_COLOR_BUFFER_BIT);
    currentHud->draw();
    EXPECT_EQ(screentext::differingPixels(before, readPixels()), 0) << "the HUD followed the combatants";
    EXPECT_EQ(currentHud->heroHp, 150);
    delete currentHud;  // the game keeps its HUD for good; a test does not
    currentHud = nullptr;
}

TEST_F(HudTest, BuildHudLeavesOutTheRowOfAMissingCombatant)
{
    Character hero("Dade Vivezer", 30, 30, 25, 20, 20, 150, 100, 0, 0);
    Character enemy("Orc", 30, 30, 25, 20, 20, 150, 10, 0, 0);
    const Text heroName{0.0f, 550.0f, "Dade Vivezer"};
    const Text heroLine{180.0f, 550.0f, "150 HP / 100 AP"};
    const Text enemyName{0.0f, 565.0f, "Orc"};
    const Text enemyLineAlone{45.0f, 565.0f, "150 HP / 10 AP"};  // its own name is the longer one
    struct Case {
        Character* hero;
        Character* enemy;
        std::vector<Text> shown;
    };
    const Case cases[] = {
        {&hero, nullptr, {heroName, heroLine}},
        {nullptr, &enemy, {enemyName, enemyLineAlone}},
        {nullptr, nullptr, {}},
    };
    for (const Case& c : cases) {
        buildHud(c.hero, c.enemy);
        ASSERT_NE(currentHud, nullptr);
        ASSERT_NE(currentHud->font, nullptr);
        EXPECT_EQ(currentHud->heroShown, c.hero != nullptr);
        EXPECT_EQ(currentHud->enemyShown, c.enemy != nullptr);
        glClear(GL_COLOR_BUFFER_BIT);
        expectScreenDrawRestores([] { currentHud->draw(); });
        const std::vector<std::uint8_t> drawn = readPixels();
        EXPECT_EQ(screentext::differingPixels(drawn, pictureOf(*currentHud->font, c.shown)), 0)
            << "hero " << c.hero << ", enemy " << c.enemy;
        delete currentHud;  // the game keeps its HUD for good; a test does not
        currentHud = nullptr;
    }
}

TEST_F(HudTest, BattleViewDrawsExactlyTheHudsFourTexts)
{
    Character hero("Dade Vivezer", 30, 30, 25, 20, 20, 150, 100, 0, 0);
    Character enemy("Orc", 30, 30, 25, 20, 20, 150, 10, 0, 0);
    Hud hud(hero.name(), hero.hp(), hero.ap(), enemy.name(), enemy.hp(), enemy.ap());
    BattleView view(&hud, &hero, &enemy);
    EXPECT_EQ(view.hero, &hero);
    EXPECT_EQ(view.enemy, &enemy);
    EXPECT_EQ(view.hud, &hud);

    hud.draw();
    const std::vector<std::uint8_t> hudAlone = readPixels();
    glClear(GL_COLOR_BUFFER_BIT);
    expectScreenDrawRestores([&] { view.draw(); });
    EXPECT_EQ(screentext::differingPixels(hudAlone, readPixels()), 0);

    // Drawn through its Drawable slot, as a scene list walker would.
    glClear(GL_COLOR_BUFFER_BIT);
    Drawable& drawable = view;
    drawable.draw();
    EXPECT_EQ(screentext::differingPixels(hudAlone, readPixels()), 0);
}

TEST_F(HudTest, BattleViewDrawsWhatItHas)
{
    Character hero;
    Hud hud("Dade Vivezer", 150, 100, "Orc", 150, 10);
    hud.draw();
    const std::vector<std::uint8_t> hudAlone = readPixels();

    BattleView withoutCombatants(&hud, nullptr, nullptr);
    glClear(GL_COLOR_BUFFER_BIT);
    withoutCombatants.draw();
    EXPECT_EQ(screentext::differingPixels(hudAlone, readPixels()), 0);

    BattleView withoutHud(nullptr, &hero, &hero);
    glClear(GL_COLOR_BUFFER_BIT);
    withoutHud.draw();
    EXPECT_EQ(litPixels(0, 0, Width, Height), 0);
}
