// Enemies built from their folders. The whole program runs inside a copy of the world fixture,
// so whichever test first reaches the item, spell and attack catalogs, they load the same files.
#include "game/AttackCatalog.h"
#include "game/EnemyCatalog.h"
#include "game/ItemCatalog.h"
#include "game/SpellCatalog.h"

#include "tests/game/WithCrLf.h"
#include "tests/game/WorldEnvironment.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Builds enemies from small text folders and checks what they were given. An EnemyCatalog holds
// the orc at index 0 as soon as it is constructed, so a folder loaded by a test appears at index
// 1, or not at all when its stat file is broken. Items and moves come from shared catalogs reached
// through instance(), and an enemy points to their entries. No test removes the folder it writes
// into the common world folder, so each case uses a folder name of its own.
[[maybe_unused]] testing::Environment* const worldEnvironment = testing::AddGlobalTestEnvironment(new WorldEnvironment);

std::array<std::int32_t, 9> valuesOf(const Character& character)
{
    // In the order of the stat file. The current hp and ap are not among the nine; the tests check
    // them apart.
    return {character.stat1, character.stat2, character.stat3, character.stat4, character.stat5,
            character.maxHp, character.maxAp, character.stat8, character.stat9};
}

// Dereferences the pointers without a check, which holds because a character takes no null moves
// into its lists.
std::vector<std::string> attackNames(const Character& character)
{
    std::vector<std::string> names;
    for (const AttackMove* move : character.attacks()) {
        names.push_back(move->name());
    }
    return names;
}

std::vector<std::string> spellNames(const Character& character)
{
    std::vector<std::string> names;
    for (const SpellMove* move : character.spells()) {
        names.push_back(move->name());
    }
    return names;
}

// Writes the folder under the world's enemy root (a null text is a file left out), then makes
// a catalog, which loads the orc, and loads the folder into it as its second enemy.
std::unique_ptr<EnemyCatalog> loadFolder(const std::string& dir, const std::string* stat, const std::string* spell,
                                         const std::string* attack)
{
    const std::string root = std::string("enemies/") + dir;
    // A null pointer and an empty string differ here: null writes no file, an empty string writes
    // an empty one.
    if (stat != nullptr) {
        EXPECT_TRUE(WorldEnvironment::folder().write(root + "/stat.txt", *stat)) << "could not write the scratch file";
    }
    if (spell != nullptr) {
        EXPECT_TRUE(WorldEnvironment::folder().write(root + "/spell.txt", *spell)) << "could not write the scratch file";
    }
    if (attack != nullptr) {
        EXPECT_TRUE(WorldEnvironment::folder().write(root + "/attack.txt", *attack)) << "could not write the scratch file";
    }
    auto catalog = std::make_unique<EnemyCatalog>();
    catalog->loadEnemy(dir);
    return catalog;
}

// Twelve tokens: the name, nine integers, the weapon and the armour. The 60 is the largest hp and
// the 7 after it the largest ap.
const std::string gruntStat = "Grunt 1 2 3 4 5 60 7 8 9 Club HideArmor\n";
const std::string noMoves;

// The loaded enemy of a folder holding only a stat file.
std::unique_ptr<EnemyCatalog> loadStat(const std::string& dir, const std::string& stat)
{
    return loadFolder(dir, &stat, &noMoves, &noMoves);
}

} // namespace

TEST(EnemyCatalog, OrcIsFoundByTheNameInsideItsStatFileNotByItsFolder)
{
    const EnemyCatalog catalog;
    ASSERT_EQ(catalog.enemies.size(), 1u);
    EXPECT_EQ(catalog.find("Orc"), catalog.enemies[0].get());
    EXPECT_EQ(catalog.find("orc"), nullptr);
    EXPECT_EQ(catalog.find("ORC"), nullptr);
    // Enemy is the name of a default-constructed Character, so null here shows that no such
    // character sits in the list.
    EXPECT_EQ(catalog.find("Enemy"), nullptr);
    EXPECT_EQ(catalog.find(""), nullptr);
}

TEST(EnemyCatalog, StatTokensSpreadOverLinesGiveTheNineValuesAndTheStartingHpAndAp)
{
    const EnemyCatalog catalog;
    const Character* orc = catalog.find("Orc");
    ASSERT_NE(orc, nullptr);
    EXPECT_EQ(valuesOf(*orc), (std::array<std::int32_t, 9>{24, 18, 12, 10, 14, 120, 20, 3, 4}));
    EXPECT_EQ(orc->hp(), 120) << "the seventh token";
    EXPECT_EQ(orc->ap(), 20) << "the eighth token";
}

TEST(EnemyCatalog, EquipsTheNamedItemsAndCopiesTheirValues)
{
    const EnemyCatalog catalog;
    const Character* orc = catalog.find("Orc");
    ASSERT_NE(orc, nullptr);
    ItemCatalog* items = ItemCatalog::instance();
    ASSERT_NE(items, nullptr);
    const Item* club = items->findWeapon("Club");
    const Item* hide = items->findArmor("HideArmor");
    ASSERT_NE(club, nullptr);
    ASSERT_NE(hide, nullptr);
    EXPECT_EQ(orc->weapon, club);
    EXPECT_EQ(orc->armor, hide);
    EXPECT_EQ(orc->weaponValue1, club->value1());
    EXPECT_EQ(orc->weaponValue2, club->value2());
    EXPECT_EQ(orc->armorValue1, hide->value1());
    EXPECT_EQ(orc->armorValue2, hide->value2());
    // Fixed numbers as well, since the comparisons above would also pass if the catalog had read
    // the items wrongly.
    EXPECT_EQ(orc->weaponValue1, 9.0f);
    EXPECT_EQ(orc->armorValue2, 0.25f);
}

TEST(EnemyCatalog, TeachesTheListedMovesFromTheirCatalogsInFileOrder)
{
    const EnemyCatalog catalog;
    const Character* orc = catalog.find("Orc");
    ASSERT_NE(orc, nullptr);
    EXPECT_EQ(attackNames(*orc), (std::vector<std::string>{"Smash", "Bite", "Smash"})) << "listed twice, taught twice";
    EXPECT_EQ(spellNames(*orc), (std::vector<std::string>{"Curse"}));
    AttackCatalog* attacks = AttackCatalog::instance();
    ASSERT_NE(attacks, nullptr);
    // The same address at both places: a move listed twice is one catalog entry held by two
    // pointers.
    EXPECT_EQ(orc->attacks()[0], attacks->find("Smash"));
    EXPECT_EQ(orc->attacks()[2], attacks->find("Smash"));
}

namespace {

struct StatCase {
    // Used in both the test's name and its folder's name, so it must be unique within its table
    // and valid in both.
    const char* title;
    std::string text;
};

void PrintTo(const StatCase& statCase, std::ostream* out)
{
    *out << statCase.title;
}

// Line breaks carry no meaning between the twelve tokens, and what follows the twelfth is ignored,
// so the Boss line adds no second enemy. An integer ends at the first character that cannot belong
// to it: 9Club gives 9 and Club, and 1+2+3 gives 1, +2 and +3.
const std::vector<StatCase> statLayouts = {
    {"OneLine", gruntStat},
    {"NoLineBreak", "Grunt 1 2 3 4 5 60 7 8 9 Club HideArmor"},
    {"SpreadOverLines", "Grunt\n1 2 3\n4 5\n\n60 7 8 9\nClub\nHideArmor\n"},
    {"LeadingBlankLinesAndTabs", "\n\n\tGrunt\t1 2 3 4 5 60 7 8 9 Club HideArmor\n"},
    {"TrailingTextChangesNothing", "Grunt 1 2 3 4 5 60 7 8 9 Club HideArmor Shield 99 and more\nBoss 1 1 1\n"},
    {"SignedIntegers", "Grunt +1 2 3 4 5 60 +7 8 9 Club HideArmor\n"},
    {"WeaponGluedToTheLastValue", "Grunt 1 2 3 4 5 60 7 8 9Club HideArmor\n"},
    {"ValuesGluedBySigns", "Grunt 1+2+3 4 5 60 7 8 9 Club HideArmor\n"},
};

class StatLayout : public testing::TestWithParam<StatCase> {};

// Returns void because the fatal assertions leave the function with a plain return. The size is
// checked first, so that enemies[1] exists when it is read.
void expectGrunt(const EnemyCatalog& catalog)
{
    ASSERT_EQ(catalog.enemies.size(), 2u);
    const Character* grunt = catalog.find("Grunt");
    ASSERT_EQ(grunt, catalog.enemies[1].get());
    EXPECT_EQ(valuesOf(*grunt), (std::array<std::int32_t, 9>{1, 2, 3, 4, 5, 60, 7, 8, 9}));
    EXPECT_EQ(grunt->hp(), 60);
    EXPECT_EQ(grunt->ap(), 7);
    ItemCatalog* items = ItemCatalog::instance();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(grunt->weapon, items->findWeapon("Club"));
    EXPECT_EQ(grunt->armor, items->findArmor("HideArmor"));
}

} // namespace

TEST_P(StatLayout, LoadsLikeTheOneLineForm)
{
    // The temporary catalog lives until the end of the whole expression, so the reference passed
    // to expectGrunt stays valid throughout the call.
    expectGrunt(*loadStat(std::string("layout-") + GetParam().title, GetParam().text));
}

TEST_P(StatLayout, LoadsTheSameWithCrLfLineBreaks)
{
    expectGrunt(*loadStat(std::string("layout-crlf-") + GetParam().title, withCrLf(GetParam().text)));
}

INSTANTIATE_TEST_SUITE_P(Texts, StatLayout, testing::ValuesIn(statLayouts),
                         [](const testing::TestParamInfo<StatCase>& entry) { return std::string(entry.param.title); });

namespace {

// The rule that splits 9Club breaks these: 60.5 reads as 60, and then .5 stands where an integer
// belongs; 60x leaves x there. 3000000000 is past the largest 32-bit integer, 2147483647, and is
// refused, not cut to fit.
const std::vector<StatCase> brokenStats = {
    {"Empty", ""},
    {"OnlyWhiteSpace", "\n  \n"},
    {"FewerThanTwelveTokens", "Grunt 1 2 3 4 5 60 7 8 9 Club\n"},
    {"NameOnly", "Grunt\n"},
    {"WordWhereAnIntegerBelongs", "Grunt 1 2 three 4 5 60 7 8 9 Club HideArmor\n"},
    {"RealWhereAnIntegerBelongs", "Grunt 1 2 3 4 5 60.5 7 8 9 Club HideArmor\n"},
    {"IntegerOutOfRange", "Grunt 1 2 3 4 5 3000000000 7 8 9 Club HideArmor\n"},
    {"IntegerGluedToANonNumber", "Grunt 1 2 3 4 5 60x 7 8 9 Club HideArmor\n"},
};

class BrokenStat : public testing::TestWithParam<StatCase> {};

} // namespace

TEST_P(BrokenStat, AddsNoEnemy)
{
    const auto catalog = loadStat(std::string("broken-") + GetParam().title, GetParam().text);
    ASSERT_EQ(catalog->enemies.size(), 1u) << "only the orc";
    EXPECT_EQ(catalog->find("Grunt"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Texts, BrokenStat, testing::ValuesIn(brokenStats),
                         [](const testing::TestParamInfo<StatCase>& entry) { return std::string(entry.param.title); });

TEST(EnemyCatalog, MissingStatFileAddsNoEnemy)
{
    const std::string spells = "Curse\n";
    const auto catalog = loadFolder("no-stat", nullptr, &spells, &spells);
    EXPECT_EQ(catalog->enemies.size(), 1u);
}

TEST(EnemyCatalog, MissingFolderAddsNoEnemy)
{
    EnemyCatalog catalog;
    catalog.loadEnemy("nobody-lives-here");
    EXPECT_EQ(catalog.enemies.size(), 1u);
}

// In contrast to the stat file, without which no enemy is added, the move files are optional; here
// neither is written.
TEST(EnemyCatalog, MissingMoveFilesLeaveBothListsEmpty)
{
    const auto catalog = loadFolder("stat-only", &gruntStat, nullptr, nullptr);
    ASSERT_EQ(catalog->enemies.size(), 2u);
    EXPECT_TRUE(catalog->enemies[1]->attacks().empty());
    EXPECT_TRUE(catalog->enemies[1]->spells().empty());
}

TEST(EnemyCatalog, ItemsNotInTheirCatalogListLeaveTheEnemyUnequipped)
{
    // Each name is an item, but of the other kind: the lookups do not cross lists.
    const auto catalog = loadStat("swapped-items", "Grunt 1 2 3 4 5 60 7 8 9 HideArmor Club\n");
    // The enemy is added all the same: an unknown item name costs the equipment, not the record,
    // and the copied values stay zero.
    ASSERT_EQ(catalog->enemies.size(), 2u);
    const Character& grunt = *catalog->enemies[1];
    EXPECT_EQ(grunt.weapon, nullptr);
    EXPECT_EQ(grunt.armor, nullptr);
    EXPECT_EQ(grunt.weaponValue1, 0.0f);
    EXPECT_EQ(grunt.armorValue2, 0.0f);
}

namespace {

struct MoveListCase {
    const char* title;
    std::string text;
    std::vector<std::string> expected;
};

// A list holds one name a line, and the rest of the line is skipped up to 255 characters. After
// Curse, one blank and 253 x leave room for the line break; with 254 x the limit is reached just
// before Fire, which is then read as a name. Names that the spell catalog does not have, by case
// or by kind, are passed over without ending the list.
const std::vector<MoveListCase> spellLists = {
    {"TrailingLineBreak", "Curse\n", {"Curse"}},
    {"NoLineBreak", "Curse", {"Curse"}},
    {"TrailingBlankLines", "Curse\n\n\n  \n", {"Curse"}},
    {"Empty", "", {}},
    {"BlankLinesAndFreeText", "\n\n  Curse  the first one\n\n\tFire # and the second\n\n", {"Curse", "Fire"}},
    {"ListedTwice", "Fire\nFire\n", {"Fire", "Fire"}},
    {"UnknownNameIsNotLearnt", "Curse\nNothing\nFire\n", {"Curse", "Fire"}},
    {"CaseMatters", "curse\nFire\n", {"Fire"}},
    {"AttackNamesAreNotSpells", "Smash\nFire\n", {"Fire"}},
    {"TextPastTheLimitIsReadAsTheNextName", "Curse " + std::string(254, 'x') + "Fire\n", {"Curse", "Fire"}},
    {"TextWithinTheLimitIsSkipped", "Curse " + std::string(253, 'x') + "\nFire\n", {"Curse", "Fire"}},
};

void PrintTo(const MoveListCase& listCase, std::ostream* out)
{
    *out << listCase.title;
}

class SpellList : public testing::TestWithParam<MoveListCase> {};

} // namespace

TEST_P(SpellList, TeachesTheseSpells)
{
    const auto catalog = loadFolder(std::string("spells-") + GetParam().title, &gruntStat, &GetParam().text, &noMoves);
    ASSERT_EQ(catalog->enemies.size(), 2u);
    EXPECT_EQ(spellNames(*catalog->enemies[1]), GetParam().expected);
    EXPECT_TRUE(catalog->enemies[1]->attacks().empty());
}

TEST_P(SpellList, TeachesTheSameWithCrLfLineBreaks)
{
    // Kept in a local because loadFolder takes a pointer. In the case of 253 x the carriage return
    // makes 256 characters after Curse, one past the limit, and Fire must still be found.
    const std::string text = withCrLf(GetParam().text);
    const auto catalog = loadFolder(std::string("spells-crlf-") + GetParam().title, &gruntStat, &text, &noMoves);
    ASSERT_EQ(catalog->enemies.size(), 2u);
    EXPECT_EQ(spellNames(*catalog->enemies[1]), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, SpellList, testing::ValuesIn(spellLists),
                         [](const testing::TestParamInfo<MoveListCase>& entry) { return std::string(entry.param.title); });

// Curse exists, but as a spell, so it is passed over here and the spell list stays empty.
TEST(EnemyCatalog, AttackListTeachesAttacksOnlyFromTheAttackCatalog)
{
    const std::string attacks = "Bite\nCurse\nSlash  free text\n\n";
    const auto catalog = loadFolder("attacks", &gruntStat, &noMoves, &attacks);
    ASSERT_EQ(catalog->enemies.size(), 2u);
    EXPECT_EQ(attackNames(*catalog->enemies[1]), (std::vector<std::string>{"Bite", "Slash"}));
    EXPECT_TRUE(catalog->enemies[1]->spells().empty());
}

TEST(EnemyCatalog, FolderNameOfAnyLengthWorks)
{
    // The path to the stat file then has 117 characters: 8 for enemies/, 100 for the folder and 9
    // for /stat.txt.
    const std::string dir(100, 'd');
    const auto catalog = loadStat(dir, gruntStat);
    ASSERT_EQ(catalog->enemies.size(), 2u);
    EXPECT_EQ(catalog->enemies[1]->name(), "Grunt");
}

TEST(EnemyCatalog, TokensLongerThan63CharactersAreKeptWhole)
{
    const std::string longName(100, 'G');
    // If tokens were cut at 63 characters, the 80 W's would leave 17 behind to be read as the
    // armour; finding the armour below shows that each token kept its place.
    const auto catalog = loadStat("long-name", longName + " 1 2 3 4 5 60 7 8 9 " + std::string(80, 'W') + " HideArmor\n");
    ASSERT_EQ(catalog->enemies.size(), 2u);
    EXPECT_EQ(catalog->find(longName), catalog->enemies[1].get());
    EXPECT_EQ(catalog->find(longName.substr(0, 63)), nullptr);
    EXPECT_EQ(catalog->enemies[1]->weapon, nullptr) << "no weapon has that long name";
    EXPECT_NE(catalog->enemies[1]->armor, nullptr);
}
