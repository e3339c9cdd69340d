// Loading the item, attack and spell files into their catalogs, and the lookups by name.
#include "game/AttackCatalog.h"
#include "game/ItemCatalog.h"
#include "game/SpellCatalog.h"

#include "tests/game/WithCrLf.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WorkingDirectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path catalogFixture = std::filesystem::path(VANTREL_FIXTURES) / "game" / "catalog";

// One attack record as the catalog holds it.
struct AttackRow {
    std::string name;
    float value1 = 0.0f;
    float value2 = 0.0f;
    std::int32_t value3 = 0;
    bool operator==(const AttackRow&) const = default;
};

void PrintTo(const AttackRow& row, std::ostream* out)
{
    *out << "{" << row.name << " " << row.value1 << " " << row.value2 << " " << row.value3 << "}";
}

std::vector<AttackRow> rowsOf(const AttackCatalog& catalog)
{
    std::vector<AttackRow> rows;
    for (const auto& attack : catalog.attacks) {
        rows.push_back({attack->name(), attack->value1, attack->value2, attack->value3()});
    }
    return rows;
}

// The attack catalog made from an attack file holding text.
std::vector<AttackRow> loadAttackText(const std::string& text)
{
    ScratchFolder folder;
    EXPECT_TRUE(folder.write("moves/attack.txt", text)) << "could not write the scratch file";
    WorkingDirectory inFolder(folder.path());
    const AttackCatalog catalog;
    return rowsOf(catalog);
}

struct TextCase {
    const char* title;
    std::string text;
    std::vector<AttackRow> expected;
};

const AttackRow a{"A", 1.0f, 2.0f, 3};
const AttackRow b{"B", 4.0f, 5.0f, 6};
const AttackRow c{"C", 7.0f, 8.0f, 9};

const std::vector<TextCase> textCases = {
    {"TrailingLineBreak", "A 1 2 3\nB 4 5 6\n", {a, b}},
    {"NoLineBreakAtTheEnd", "A 1 2 3\nB 4 5 6", {a, b}},
    {"TrailingBlankLinesAndWhiteSpace", "A 1 2 3\n\n\n \t \n\n", {a}},
    {"EmptyFile", "", {}},
    {"OnlyWhiteSpace", "\n \t\n\n", {}},
    {"BlankLinesBetweenRecords", "\n\nA 1 2 3\n\n\t\nB 4 5 6\n", {a, b}},
    {"FreeTextAfterTheFields", "A 1 2 3 the first one\nB 4 5 6\t# 7 8 9\n", {a, b}},
    {"RecordSpreadOverLines", "A\n1\n\n2\n3\nB 4 5 6\n", {a, b}},
    {"SpreadRecordThenFreeText", "A 1\n  2 3 and a comment\nB 4 5 6\n", {a, b}},
    {"TabsAndRunsOfBlanks", "\tA\t\t1   2 \t3\n", {a}},
    {"RestOfLineOf255CharactersIsSkipped", "A 1 2 3 " + std::string(253, 'x') + "\nB 4 5 6\n", {a, b}},
    {"LineBreakJustPastTheLimitIsHarmless", "A 1 2 3 " + std::string(254, 'x') + "\nB 4 5 6\n", {a, b}},
    {"TextPastTheLimitIsReadAsTheNextRecord", "A 1 2 3 " + std::string(254, 'x') + "C 7 8 9\nB 4 5 6\n", {a, c, b}},
    {"LongCommentTailIsSkippedAsABrokenRecord",
     "A 1 2 3 " + std::string(260, 'x') + " and more words\nB 4 5 6\n",
     {a, b}},
    {"SameNameTwiceKeepsBoth", "A 1 2 3\nA 4 5 6\n", {a, {"A", 4.0f, 5.0f, 6}}},
    {"SignsPointsAndExponents", "S +1.5 -.5e1 -7\n", {{"S", 1.5f, -5.0f, -7}}},
    {"NonNumberSkipsToTheNextLine", "A 1 x 3 rest\nB 4 5 6\n", {b}},
    {"NumberWithTrailingLettersIsNoNumber", "A 1.5x 2 3\nB 4 5 6\n", {b}},
    {"IntegerEndsAtItsPointTheRestIsFreeText", "A 1 2 3.5\nB 4 5 6\n", {a, b}},
    {"FreeTextGluedToTheLastInteger", "A 1 2 3#note\nB 4 5 6;x\n", {a, b}},
    {"RealsGluedBySignOrPoint", "A 1+2 3\nB 4.5.5 6\n", {a, {"B", 4.5f, 0.5f, 6}}},
    {"RealTooSmallForAFloatReadsAsZero", "A 1e-50 2 3\n", {{"A", 0.0f, 2.0f, 3}}},
    {"ExponentMarkWithoutDigitsReadsAsTheMantissa", "A 1e 2E+ 3\nB 4 5 6\n", {a, b}},
    {"HexadecimalRealIsSkipped", "A 0x1p3 2 3\nB 4 5 6\n", {b}},
    {"InfinityAndNanAreSkipped", "A inf 2 3\nC nan 8 9\nB 4 5 6\n", {b}},
    {"IntegerOutOfRangeIsSkipped", "A 1 2 2147483648\nB 4 5 6\n", {b}},
    {"RealOutOfRangeIsSkipped", "A 1e999 2 3\nB 4 5 6\n", {b}},
    {"MissingLastFieldKeepsTheNextLine", "A 1 2\nB 4 5 6\n", {b}},
    {"IncompleteLastRecordAddsNothing", "A 1 2 3\nB 4 5", {a}},
    {"BrokenSpreadRecordResumesAtTheOffendingLine", "A 1\nC 7 8 9\nB 4 5 6\n", {c, b}},
};

void PrintTo(const TextCase& textCase, std::ostream* out)
{
    *out << textCase.title;
}

class AttackFileText : public testing::TestWithParam<TextCase> {};

} // namespace

TEST_P(AttackFileText, YieldsExactlyTheseRecords)
{
    EXPECT_EQ(loadAttackText(GetParam().text), GetParam().expected);
}

TEST_P(AttackFileText, ReadsTheSameWithCrLfLineBreaks)
{
    EXPECT_EQ(loadAttackText(withCrLf(GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, AttackFileText, testing::ValuesIn(textCases),
                         [](const testing::TestParamInfo<TextCase>& entry) { return std::string(entry.param.title); });

TEST(ItemCatalog, LoadsEachItemFileIntoItsOwnListInFileOrder)
{
    WorkingDirectory inFixture(catalogFixture);
    const ItemCatalog catalog;
    std::vector<std::string> weapons;
    for (const auto& item : catalog.weapons) {
        weapons.push_back(item->name());
    }
    std::vector<std::string> armors;
    for (const auto& item : catalog.armors) {
        armors.push_back(item->name());
    }
    EXPECT_EQ(weapons, (std::vector<std::string>{"LongSword", "Buckler", "Dagger", "Dagger"}));
    EXPECT_EQ(armors, (std::vector<std::string>{"Shield", "Buckler"}));
    const Item* sword = catalog.findWeapon("LongSword");
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->value1(), 12.0f);
    EXPECT_EQ(sword->value2(), 0.9f);
    EXPECT_EQ(sword->value3, 120);
}

TEST(ItemCatalog, NameInBothItemFilesIsFoundInEachOwnList)
{
    WorkingDirectory inFixture(catalogFixture);
    const ItemCatalog catalog;
    const Item* weapon = catalog.findWeapon("Buckler");
    const Item* armor = catalog.findArmor("Buckler");
    ASSERT_NE(weapon, nullptr);
    ASSERT_NE(armor, nullptr);
    EXPECT_EQ(weapon, catalog.weapons[1].get());
    EXPECT_EQ(armor, catalog.armors[1].get());
    EXPECT_EQ(weapon->value1(), 1.5f);
    EXPECT_EQ(armor->value1(), 3.0f);
}

TEST(ItemCatalog, LookupsNeverSearchTheOtherList)
{
    WorkingDirectory inFixture(catalogFixture);
    const ItemCatalog catalog;
    EXPECT_EQ(catalog.findArmor("LongSword"), nullptr);
    EXPECT_EQ(catalog.findWeapon("Shield"), nullptr);
}

TEST(ItemCatalog, SameNameTwiceFindsTheEarlierRecord)
{
    WorkingDirectory inFixture(catalogFixture);
    const ItemCatalog catalog;
    const Item* dagger = catalog.findWeapon("Dagger");
    ASSERT_NE(dagger, nullptr);
    EXPECT_EQ(dagger, catalog.weapons[2].get());
    EXPECT_EQ(dagger->value1(), 5.5f);
}

TEST(ItemCatalog, LookupNeedsTheWholeNameInItsOwnCase)
{
    WorkingDirectory inFixture(catalogFixture);
    const ItemCatalog catalog;
    ASSERT_NE(catalog.findWeapon("LongSword"), nullptr);
    for (const char* name : {"longsword", "LONGSWORD", "LongsWord", "Longsword", "Long", "LongSwor", "LongSword2",
                             "LongSword ", " LongSword", ""}) {
        EXPECT_EQ(catalog.findWeapon(name), nullptr) << "name \"" << name << "\"";
    }
}

TEST(ItemCatalog, MissingFilesGiveEmptyListsAndNullLookups)
{
    ScratchFolder empty;
    WorkingDirectory inFolder(empty.path());
    const ItemCatalog items;
    EXPECT_TRUE(items.weapons.empty());
    EXPECT_TRUE(items.armors.empty());
    EXPECT_EQ(items.findWeapon("LongSword"), nullptr);
    EXPECT_EQ(items.findArmor("Shield"), nullptr);
    const AttackCatalog attacks;
    EXPECT_TRUE(attacks.attacks.empty());
    EXPECT_EQ(attacks.find("Slash"), nullptr);
    const SpellCatalog spells;
    EXPECT_TRUE(spells.spells.empty());
    EXPECT_EQ(spells.find("Poison"), nullptr);
}

TEST(ItemCatalog, MissingWeaponFileStillLoadsTheArmours)
{
    ScratchFolder folder;
    EXPECT_TRUE(folder.write("items/armor.txt", "Shield 6 0.2 80\n")) << "could not write the scratch file";
    WorkingDirectory inFolder(folder.path());
    const ItemCatalog catalog;
    EXPECT_TRUE(catalog.weapons.empty());
    ASSERT_EQ(catalog.armors.size(), 1u);
    EXPECT_EQ(catalog.findArmor("Shield"), catalog.armors[0].get());
}

TEST(AttackCatalog, FindsAttacksByExactNameOnly)
{
    WorkingDirectory inFixture(catalogFixture);
    const AttackCatalog catalog;
    ASSERT_EQ(catalog.attacks.size(), 2u);
    EXPECT_EQ(catalog.find("Slash"), catalog.attacks[0].get());
    EXPECT_EQ(catalog.find("CrossSlash"), catalog.attacks[1].get());
    EXPECT_EQ(catalog.find("slash"), nullptr);
    EXPECT_EQ(catalog.find("Cross"), nullptr);
    EXPECT_EQ(catalog.find("Poison"), nullptr) << "spells are not attacks";
    EXPECT_EQ(catalog.find(""), nullptr);
}

TEST(AttackCatalog, ValueSlotOfAnAttackIsItsInteger)
{
    WorkingDirectory inFixture(catalogFixture);
    const AttackCatalog catalog;
    const Move* move = catalog.find("CrossSlash");
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->value3(), 4);
    EXPECT_EQ(move->value1, 1.6f);
    EXPECT_EQ(move->value2, 0.85f);
}

TEST(SpellCatalog, SpellsKeepFiveFieldsAndTheValueSlotIsTheFirstInteger)
{
    WorkingDirectory inFixture(catalogFixture);
    const SpellCatalog catalog;
    ASSERT_EQ(catalog.spells.size(), 3u);
    const SpellMove* ultima = catalog.find("Ultima");
    ASSERT_NE(ultima, nullptr);
    EXPECT_EQ(ultima->name(), "Ultima");
    EXPECT_EQ(ultima->value1, 4.0f);
    EXPECT_EQ(ultima->value2, 0.95f);
    EXPECT_EQ(ultima->value4, 2);
    const Move& asMove = *ultima;
    EXPECT_EQ(asMove.value3(), 60) << "the first integer, not the second (2)";
    EXPECT_EQ(catalog.find("TrueDart"), catalog.spells[1].get());
    EXPECT_EQ(catalog.find("Slash"), nullptr) << "attacks are not spells";
}

TEST(SpellCatalog, RecordMissingItsSecondIntegerIsSkipped)
{
    ScratchFolder folder;
    EXPECT_TRUE(folder.write("moves/spell.txt", "Poison 0.5 0.9 8\nFire 1.5 0.9 10 1\n")) << "could not write the scratch file";
    WorkingDirectory inFolder(folder.path());
    const SpellCatalog catalog;
    ASSERT_EQ(catalog.spells.size(), 1u);
    EXPECT_EQ(catalog.spells[0]->name(), "Fire");
    EXPECT_EQ(catalog.find("Poison"), nullptr);
}

TEST(AttackCatalog, NameLongerThan63CharactersIsKeptWhole)
{
    const std::string longName(100, 'L');
    ScratchFolder folder;
    EXPECT_TRUE(folder.write("moves/attack.txt", longName + " 1 2 3\nB 4 5 6\n")) << "could not write the scratch file";
    WorkingDirectory inFolder(folder.path());
    const AttackCatalog catalog;
    ASSERT_EQ(catalog.attacks.size(), 2u);
    EXPECT_EQ(catalog.find(longName), catalog.attacks[0].get());
    EXPECT_EQ(catalog.find(longName.substr(0, 63)), nullptr);
    EXPECT_EQ(catalog.attacks[1]->name(), "B");
}
