// The battle set-up against the shipped data and against data folders that lack records.
// The catalogs are process-wide singletons that load once, so every test needs a fresh process;
// CTest runs each test on its own.
#include "app/BattleSetup.h"
#include "game/AttackMove.h"
#include "game/Hero.h"
#include "game/Item.h"
#include "game/SpellMove.h"
#include "tests/support/GlFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WorkingDirectory.h"
#include "ui/BattleView.h"
#include "ui/CaptionLabel.h"
#include "ui/Hud.h"
#include "ui/MoveMenu.h"
#include "ui/SceneList.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The names come out in the order attacks() yields them, so comparing the result with a literal
// list checks order and count as well as spelling. Each pointer is followed without a null check.
std::vector<std::string> attackNames(const Character& character)
{
    std::vector<std::string> names;
    for (AttackMove* move : character.attacks()) {
        names.push_back(move->name());
    }
    return names;
}

std::vector<std::string> spellNames(const Character& character)
{
    std::vector<std::string> names;
    for (SpellMove* move : character.spells()) {
        names.push_back(move->name());
    }
    return names;
}

// Reads the text each menu entry holds rather than asking the hero again, so a test can compare
// what the menu offers with what the character knows.
std::vector<std::string> menuTexts(const MoveMenu& menu)
{
    std::vector<std::string> texts;
    for (const auto& entry : menu.entries) {
        texts.push_back(entry->text);
    }
    return texts;
}

// Removes every line of a data file that starts with the given name.
void dropRecord(const fs::path& file, const std::string& name)
{
    std::ifstream in(file, std::ios::binary);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        // rfind with position 0 can match only at the start of the line. The space or tab after
        // the name keeps longer names apart: dropping "TrueDart" removes "TrueDart 5" but keeps
        // "TrueDart2 5". A line holding the bare name with nothing after it is kept too.
        if (line.rfind(name + ' ', 0) != 0 && line.rfind(name + '\t', 0) != 0) {
            // getline strips the newline, so it is put back here. In binary mode a carriage return
            // stays part of the line and is written back unchanged.
            kept += line + '\n';
        }
    }
    // Everything wanted is in kept by now. The reader is closed before the same path is opened
    // with trunc, which empties the file.
    in.close();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << kept;
}

} // namespace

// Each test prepares the scratch folder first, with copyShippedData and any removals or with
// nothing at all, and then calls runSetup once. Changes to the data after that call come too late,
// because the catalogs have already loaded.
class BattleSetupTest : public GlFixture {
protected:
    void SetUp() override
    {
        GlFixture::SetUp();
        // Either pointer being set shows that an earlier test ran in this process. The skip
        // returns from SetUp at once and the test body does not run, but TearDown still does.
        if (currentHero != nullptr || sceneList != nullptr) {
            GTEST_SKIP() << "the set-up already ran in this process; run each test on its own (ctest does)";
        }
        ASSERT_TRUE(scratch.ok()) << "no scratch folder under " << ScratchFolder::root().string();
        folder = scratch.path();
    }

    void TearDown() override
    {
        // Released while scratch still exists, since scratch lives until the fixture is destroyed.
        // After a skip the pointer is null and reset does nothing.
        inFolder.reset();
        GlFixture::TearDown();
    }

    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, not
    // the test that called it.
    void copyShippedData() { ASSERT_TRUE(scratch.copyFrom(VANTREL_DATA)) << "could not copy the data folder"; }

    void runSetup()
    {
        // The set-up calls take no path, so the working directory is what points them at this
        // test's folder; it has to change before they run.
        inFolder = std::make_unique<WorkingDirectory>(folder);
        ASSERT_TRUE(inFolder->ok()) << "could not change into " << folder.string();
        createSceneList();
        setupBattle();
    }

    ScratchFolder scratch;
    std::unique_ptr<WorkingDirectory> inFolder;
    fs::path folder;
};

TEST_F(BattleSetupTest, BuildsTheHeroTheOrcAndTheBattleScreenFromTheShippedData)
{
    copyShippedData();
    runSetup();

    ASSERT_NE(currentHero, nullptr);
    EXPECT_EQ(currentHero->name(), "Dade Vivezer");
    EXPECT_EQ(currentHero->hp(), 150);
    EXPECT_EQ(currentHero->ap(), 100);
    EXPECT_EQ(currentHero->stat10, 1);
    EXPECT_EQ(attackNames(*currentHero), (std::vector<std::string>{"Slash", "CrossSlash"}));
    EXPECT_EQ(spellNames(*currentHero), (std::vector<std::string>{"Poison", "TrueDart", "Ultima"}));
    ASSERT_NE(currentHero->weapon, nullptr);
    ASSERT_NE(currentHero->armor, nullptr);
    EXPECT_EQ(currentHero->weapon->name(), "LongSword");
    EXPECT_EQ(currentHero->armor->name(), "Shield");
    // Compared with the item itself rather than a number, so the check is that the hero carries
    // the equipped item's values, whatever the data file says.
    EXPECT_EQ(currentHero->weaponValue1, currentHero->weapon->value1());
    EXPECT_EQ(currentHero->armorValue2, currentHero->armor->value2());

    ASSERT_NE(currentEnemy, nullptr);
    EXPECT_EQ(currentEnemy->name(), "Orc");

    ASSERT_NE(sceneList, nullptr);
    ASSERT_NE(currentMoveMenu, nullptr);
    ASSERT_NE(currentBattleView, nullptr);
    EXPECT_EQ(sceneList->entries, (std::vector<Drawable*>{currentMoveMenu, currentBattleView}))
        << "the menu first, then the battle view, and not the HUD";
    // Attacks come before spells, each group in the hero's own order: two and three make five
    // entries.
    EXPECT_EQ(menuTexts(*currentMoveMenu),
              (std::vector<std::string>{"Slash", "CrossSlash", "Poison", "TrueDart", "Ultima"}));
    EXPECT_EQ(currentMoveMenu->columns, 2);

    ASSERT_NE(currentHud, nullptr);
    EXPECT_EQ(currentHud->heroName, "Dade Vivezer");
    EXPECT_EQ(currentHud->heroHp, 150);
    EXPECT_EQ(currentHud->heroAp, 100);
    EXPECT_EQ(currentHud->enemyName, "Orc");
    EXPECT_EQ(currentHud->enemyHp, currentEnemy->hp());
    EXPECT_EQ(currentHud->enemyAp, currentEnemy->ap());
    EXPECT_EQ(currentBattleView->hud, currentHud);
    EXPECT_EQ(currentBattleView->hero, currentHero);
    EXPECT_EQ(currentBattleView->enemy, currentEnemy);

    CaptionLabel* caption = CaptionLabel::instance();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, "Ultimate Mighty Dragon Final Fire Breath III (Limited Edition)");
    EXPECT_EQ(caption->value1, 0);
    EXPECT_EQ(caption->value2, 400);
    EXPECT_EQ(caption->value3, 200);
}

TEST_F(BattleSetupTest, WithoutAnyDataTheHeroStandsAloneAndTheScreenStillDraws)
{
    runSetup();

    ASSERT_NE(currentHero, nullptr);
    EXPECT_EQ(currentHero->name(), "Dade Vivezer");
    EXPECT_TRUE(currentHero->attacks().empty());
    EXPECT_TRUE(currentHero->spells().empty());
    EXPECT_EQ(currentHero->weapon, nullptr);
    EXPECT_EQ(currentHero->armor, nullptr);
    EXPECT_EQ(currentEnemy, nullptr);
    ASSERT_NE(currentMoveMenu, nullptr);
    EXPECT_TRUE(currentMoveMenu->entries.empty());
    ASSERT_NE(currentHud, nullptr) << "the HUD shows the hero even without an enemy";
    EXPECT_EQ(currentHud->heroName, "Dade Vivezer");
    ASSERT_NE(currentBattleView, nullptr);
    EXPECT_EQ(sceneList->entries, (std::vector<Drawable*>{currentMoveMenu, currentBattleView}));

    // Drawn with no enemy and an empty menu, the two cases where a null pointer or an empty list
    // could trip the drawing code.
    currentBattleView->draw();
    currentMoveMenu->draw();
    EXPECT_GT(litPixels(0, 540, Width, Height), 0) << "the hero's row of the HUD is drawn";
    // The cast gives both sides the same unsigned type, as GL_NO_ERROR is a plain integer
    // constant.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(BattleSetupTest, AMissingOrcAndAMissingSpellAreLeftOut)
{
    copyShippedData();
    // Both removals sit between the copy and runSetup, so the catalogs load the reduced data.
    fs::remove_all(folder / "enemies" / "orc");
    dropRecord(folder / "moves" / "spell.txt", "TrueDart");
    runSetup();

    ASSERT_NE(currentHero, nullptr);
    // The spells on either side of the missing one keep their order and leave no empty place, and
    // the menu below shrinks from five entries to four.
    EXPECT_EQ(spellNames(*currentHero), (std::vector<std::string>{"Poison", "Ultima"}));
    EXPECT_EQ(attackNames(*currentHero), (std::vector<std::string>{"Slash", "CrossSlash"}));
    EXPECT_EQ(currentEnemy, nullptr);
    ASSERT_NE(currentMoveMenu, nullptr);
    EXPECT_EQ(menuTexts(*currentMoveMenu), (std::vector<std::string>{"Slash", "CrossSlash", "Poison", "Ultima"}));
    ASSERT_NE(currentHud, nullptr);
    EXPECT_EQ(currentHud->heroName, "Dade Vivezer");
    ASSERT_NE(currentBattleView, nullptr);
    EXPECT_EQ(currentBattleView->enemy, nullptr);
    currentBattleView->draw();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
