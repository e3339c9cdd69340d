// The move menu on a real GL context with the FreeType glyphs: its grid, its colours, the GL
// state left behind and how it is built from the hero's moves.
#include "ui/MoveMenu.h"

#include "game/AttackMove.h"
#include "game/Hero.h"
#include "game/SpellMove.h"
#include "tests/ui/ScreenDrawTest.h"
#include "tests/ui/ScreenText.h"
#include "ui/SceneList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Where entry i of a menu must be drawn.
struct Cell {
    // A raster position in the 800 x 600 projection that drawLiteral sets up. y counts from the
    // bottom, so a row further down the screen has a smaller y.
    float x, y;
};

} // namespace

// Most drawing tests here compare pixels: the menu draws one picture, pictureOf draws the same
// names at cells written out by hand, and the two must not differ. The menu's own layout code
// takes no part in the reference.
class MoveMenuTest : public ScreenDrawTest {
protected:
    // The picture of the names drawn straight from the font's glyph lists at the cells, in white
    // unless listed in red.
    std::vector<std::uint8_t> pictureOf(const BitmapFont& font, const std::vector<std::string>& names,
                                        const std::vector<Cell>& cells, std::size_t red = SIZE_MAX)
    {
        // Wipes whatever was drawn before, so a menu's picture has to be read out before the
        // reference is made.
        glClear(GL_COLOR_BUFFER_BIT);
        for (std::size_t i = 0; i < names.size() && i < cells.size(); ++i) {
            // The default SIZE_MAX matches no index, which leaves every name white.
            const std::array<float, 3> color = i == red ? std::array<float, 3>{1.0f, 0.0f, 0.0f}
                                                        : std::array<float, 3>{1.0f, 1.0f, 1.0f};
            screentext::drawLiteral(font, cells[i].x, cells[i].y, names[i], color);
        }
        return readPixels();
    }
};

TEST_F(MoveMenuTest, KeepsTheNamesInOrderUnhighlightedWithTheLongestLength)
{
    struct Case {
        std::vector<std::string> names;
        unsigned longest;
    };
    // The longest name comes in the middle, first and last, with a tie at 9 between "Fireballs"
    // and "Ice Storm". In the second row a shorter name after the longest must not lower the
    // result, and no names at all give 0.
    const Case cases[] = {
        {{"Slash", "Fireballs", "Ice Storm"}, 9},
        {{"Ice Storm", "Slash", "Fireballs"}, 9},
        {{"", "a"}, 1},
        {{}, 0},
    };
    for (const Case& c : cases) {
        MoveMenu menu(2, c.names);
        EXPECT_EQ(menu.columns, 2);
        EXPECT_EQ(menu.longestName, c.longest);
        EXPECT_NE(menu.font, nullptr);
        // Has to stop the test on a mismatch, because the loop below indexes entries by the number
        // of names.
        ASSERT_EQ(menu.entries.size(), c.names.size());
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            ASSERT_NE(menu.entries[i], nullptr);
            EXPECT_EQ(menu.entries[i]->text, c.names[i]);
            EXPECT_FALSE(menu.entries[i]->highlighted);
        }
    }
}

TEST_F(MoveMenuTest, EntriesFillRowsOfTheColumnCountDownwardsFromY100)
{
    // The longest name has 9 characters: a column step of 135.
    const std::vector<std::string> names = {"Slash", "Fireball", "Ice Storm", "Bite", "50%d%n"};
    // 15 units for each character of the longest name: 9 * 15 = 135. Rows are also 15 apart, so
    // with two columns entry 4 falls in column 0 of row 2, at y 100 - 2 * 15 = 70.
    const float s = 135.0f;
    struct Case {
        int columns;
        std::vector<Cell> cells;
    };
    const Case cases[] = {
        {2, {{0, 100}, {s, 100}, {0, 85}, {s, 85}, {0, 70}}},
        {3, {{0, 100}, {s, 100}, {2 * s, 100}, {0, 85}, {s, 85}}},
        {1, {{0, 100}, {0, 85}, {0, 70}, {0, 55}, {0, 40}}},
        // The counter never meets a count below 1: one row that runs on to the right.
        {0, {{0, 100}, {s, 100}, {2 * s, 100}, {3 * s, 100}, {4 * s, 100}}},
        {-1, {{0, 100}, {s, 100}, {2 * s, 100}, {3 * s, 100}, {4 * s, 100}}},
    };
    for (const Case& c : cases) {
        MoveMenu menu(c.columns, names);
        ASSERT_NE(menu.font, nullptr);
        glClear(GL_COLOR_BUFFER_BIT);
        menu.draw();
        const std::vector<std::uint8_t> drawn = readPixels();
        // Two blank pictures would also compare equal, so something must be lit before the
        // comparison means anything.
        EXPECT_GT(litPixels(0, 0, Width, Height), 0);
        EXPECT_EQ(screentext::differingPixels(drawn, pictureOf(*menu.font, names, c.cells)), 0)
            << c.columns << " columns";
    }
}

// Read off the picture alone: five names in two columns leave the fifth alone in its row.
TEST_F(MoveMenuTest, FiveNamesInTwoColumnsLeaveTheLastAloneAtX0Y70)
{
    // Capitals have no descenders, so the lowest lit pixel of a row is the row's own y. "ICE
    // STORM" has 9 characters and makes the column step 135 again.
    MoveMenu menu(2, {"SLASH", "FIREBALL", "ICE STORM", "BITE", "HEAL"});
    menu.draw();
    const std::vector<std::uint8_t> picture = readPixels();
    using screentext::litBounds;
    // Capitals stand on their row's y and rise about 11 pixels.
    const screentext::Bounds rowOf70 = litBounds(picture, Width, 0, 60, 135, 80);
    ASSERT_FALSE(rowOf70.empty());
    EXPECT_EQ(rowOf70.bottom, 70);
    EXPECT_LE(rowOf70.left, 2);
    EXPECT_TRUE(litBounds(picture, Width, 135, 0, Width, 80).empty()) << "something beside the fifth entry";
    // litBounds returns bottom 0 when nothing is lit, so a missing entry fails this check as well
    // as a misplaced one.
    EXPECT_EQ(litBounds(picture, Width, 135, 80, 270, 95).bottom, 85) << "entry 3 on y 85 in the second column";
    EXPECT_EQ(litBounds(picture, Width, 135, 98, 270, 115).bottom, 100) << "entry 1 on y 100 in the second column";
    EXPECT_LE(litBounds(picture, Width, 135, 98, 270, 115).left, 137) << "the second column starts at x 135";
    // Two columns of 135 end at x 270, where a third would begin.
    EXPECT_TRUE(litBounds(picture, Width, 270, 0, Width, Height).empty()) << "a third column";
    EXPECT_TRUE(litBounds(picture, Width, 0, 115, Width, Height).empty()) << "something above the first row";
}

TEST_F(MoveMenuTest, AHighlightedEntryIsRedAndTheOthersStayWhite)
{
    const std::vector<std::string> names = {"SLASH", "FIRE", "BITE"};
    MoveMenu menu(3, names);
    ASSERT_NE(menu.font, nullptr);
    // The middle entry is the red one, so a colour leaking into the entry before or after it would
    // show. "SLASH" has 5 characters, giving the step of 75 that the rectangles below follow.
    menu.entries[1]->highlighted = true;
    menu.draw();
    const std::vector<std::uint8_t> drawn = readPixels();
    const std::vector<std::uint32_t> white{0xffffff};
    const std::vector<std::uint32_t> red{0xff0000};
    // Equality with a one-colour list demands both that something is lit in the cell and that no
    // other colour appears there.
    EXPECT_EQ(screentext::litColors(drawn, Width, 0, 90, 75, 120), white) << "entry 0";
    EXPECT_EQ(screentext::litColors(drawn, Width, 75, 90, 150, 120), red) << "entry 1";
    EXPECT_EQ(screentext::litColors(drawn, Width, 150, 90, 225, 120), white) << "entry 2: no red carried over";
    EXPECT_EQ(screentext::differingPixels(drawn, pictureOf(*menu.font, names, {{0, 100}, {75, 100}, {150, 100}}, 1)), 0);
}

TEST_F(MoveMenuTest, DrawRestoresBothMatricesAndLeavesTheProjectionSelected)
{
    MoveMenu menu(2, {"Slash", "Fireball", "Heal"});
    expectScreenDrawRestores([&] { menu.draw(); });
    EXPECT_GT(litPixels(0, 0, Width, Height), 0);

    MoveMenu empty(2, {});
    // The first menu's pixels are still in the buffer and would be counted below.
    glClear(GL_COLOR_BUFFER_BIT);
    expectScreenDrawRestores([&] { empty.draw(); });
    EXPECT_EQ(litPixels(0, 0, Width, Height), 0) << "a menu without entries prints nothing";
}

TEST_F(MoveMenuTest, MissingPartsDrawNothingWhileTheRestKeepTheirCells)
{
    const std::vector<std::string> names = {"Slash", "Fireball", "Heal"};
    MoveMenu menu(2, names);
    ASSERT_NE(menu.font, nullptr);
    // An empty slot still takes up its cell: "Heal" is entry 2 and stays at (0, 85) instead of
    // moving up to (120, 100). The step remains 8 * 15 = 120 from "Fireball", whose length was
    // taken when the menu was built.
    menu.entries[1].reset();
    expectScreenDrawRestores([&] { menu.draw(); });
    EXPECT_EQ(screentext::differingPixels(readPixels(), pictureOf(*menu.font, {"Slash", "", "Heal"},
                                                                  {{0, 100}, {120, 100}, {0, 85}})),
              0);

    menu.font.reset();
    glClear(GL_COLOR_BUFFER_BIT);
    expectScreenDrawRestores([&] { menu.draw(); });
    EXPECT_EQ(litPixels(0, 0, Width, Height), 0);
}

TEST_F(MoveMenuTest, BuildMoveMenuListsAttacksBeforeSpellsAndJoinsTheSceneList)
{
    AttackMove slash("Slash", 1.0f, 2.0f, 3);
    AttackMove bite("Bite", 1.0f, 2.0f, 3);
    SpellMove fire("Fire 100%", 1.0f, 2.0f, 3, 4);
    SpellMove heal("Heal", 1.0f, 2.0f, 3, 4);
    Hero hero("Dade Vivezer", 30, 30, 25, 20, 20, 150, 100, 0, 0, 1);
    // Spells and attacks are learned in turns, and "Slash" twice, so the expected list shows the
    // grouping, the learning order within each group and that duplicates stay.
    hero.learnSpell(&fire);
    hero.learnAttack(&slash);
    hero.learnSpell(&heal);
    hero.learnAttack(&bite);
    hero.learnAttack(&slash);

    ASSERT_NE(createSceneList(), nullptr);
    // The scene list is global and made only once, so earlier tests may have left entries in it.
    // Only the growth by one is checked.
    const std::size_t listed = sceneList->entries.size();
    buildMoveMenu(&hero);
    ASSERT_NE(currentMoveMenu, nullptr);
    EXPECT_EQ(currentMoveMenu->columns, 2);
    EXPECT_EQ(currentMoveMenu->longestName, 9u);
    std::vector<std::string> texts;
    for (const auto& entry : currentMoveMenu->entries) {
        ASSERT_NE(entry, nullptr);
        texts.push_back(entry->text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Slash", "Bite", "Slash", "Fire 100%", "Heal"}));
    ASSERT_EQ(sceneList->entries.size(), listed + 1);
    // The list holds a plain pointer to the menu, so deleting the menu while it is listed would
    // leave that pointer dangling.
    EXPECT_EQ(sceneList->entries.back(), currentMoveMenu);

    // The menu holds copies: renaming a record afterwards changes nothing.
    slash.name_ = "Renamed";
    EXPECT_EQ(currentMoveMenu->entries[0]->text, "Slash");
}

TEST_F(MoveMenuTest, AHeroWithoutMovesGetsAnEmptyMenu)
{
    Hero hero("Dade Vivezer", 30, 30, 25, 20, 20, 150, 100, 0, 0, 1);
    buildMoveMenu(&hero);
    // The pointer may still be set from an earlier test, so the empty entries below are what show
    // that this call put a new menu in place.
    ASSERT_NE(currentMoveMenu, nullptr);
    EXPECT_TRUE(currentMoveMenu->entries.empty());
    EXPECT_EQ(currentMoveMenu->longestName, 0u);
    expectScreenDrawRestores([] { currentMoveMenu->draw(); });
    EXPECT_EQ(litPixels(0, 0, Width, Height), 0);
}
