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

// The tests feed the catalogs through the working directory: a fixture or scratch folder is
// entered first, then a default-constructed catalog reads its files by relative path, and its
// records and lookups are compared with known values. A table of attack texts pins down how
// records are split, skipped and resumed, with either kind of line break. The typed suite runs the
// same lookup tests over four lists, with small adapter structs hiding which catalog and file a
// list belongs to. A catalog made before the change of directory would look in the wrong folder.
const std::filesystem::path catalogFixture = std::filesystem::path(VANTREL_FIXTURES) / "game" / "catalog";

// One attack record as the catalog holds it.
struct AttackRow {
    std::string name;
    float value1 = 0.0f;
    float value2 = 0.0f;
    std::int32_t value3 = 0;
    // EXPECT_EQ on the vectors needs this comparison. The floats are compared exactly, so a number
    // in a file has to be read as the same float as the literal expected here.
    bool operator==(const AttackRow&) const = default;
};

// Found by argument-dependent lookup because it shares the row's namespace; without it a failed
// comparison would print the row as raw bytes.
void PrintTo(const AttackRow& row, std::ostream* out)
{
    *out << "{" << row.name << " " << row.value1 << " " << row.value2 << " " << row.value3 << "}";
}

// Copies the fields into plain rows, so that the result outlives the catalog, which is a local of
// loadAttackText.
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
    // The order of these locals matters: the file has to exist and the directory be entered before
    // the catalog's constructor reads moves/attack.txt, and inFolder, declared after folder, is
    // destroyed before it.
    ScratchFolder folder;
    EXPECT_TRUE(folder.write("moves/attack.txt", text)) << "could not write the scratch file";
    WorkingDirectory inFolder(folder.path());
    const AttackCatalog catalog;
    return rowsOf(catalog);
}

struct TextCase {
    // The title becomes the last part of the test's name, so it has to be unique in the table and
    // made of letters, digits or underscores.
    const char* title;
    std::string text;
    std::vector<AttackRow> expected;
};

// These must stand above textCases, which copies them while it is being initialized; objects of
// one source file are initialized in the order of their definition.
const AttackRow a{"A", 1.0f, 2.0f, 3};
const AttackRow b{"B", 4.0f, 5.0f, 6};
const AttackRow c{"C", 7.0f, 8.0f, 9};

// After the last field the rest of the line is skipped, but at most 255 characters of it. A blank
// and 253 x leave room for the line break; a blank and 254 x use up the limit, so "C 7 8 9" behind
// them is read as a record. With 260 x, six are left over as a name, "and" is no number, and that
// line is dropped. In "A 1" followed by the line "C 7 8 9", C is no number either, but it stands
// on a new line, so reading resumes there and C is kept.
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

// Dagger is listed twice because records of equal name are both kept. An item gives its two reals
// through methods and its integer as a plain field.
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

// Both names exist in the fixture, each in the other list, so a lookup that fell back to the
// second list would return an item here.
TEST(ItemCatalog, LookupsNeverSearchTheOtherList)
{
    WorkingDirectory inFixture(catalogFixture);
    const ItemCatalog catalog;
    EXPECT_EQ(catalog.findArmor("LongSword"), nullptr);
    EXPECT_EQ(catalog.findWeapon("Shield"), nullptr);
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
    // Through a reference to the base the call must still give the spell's answer: Ultima has the
    // integers 60 and 2, value3() gives 60, and value4 holds the 2.
    const Move& asMove = *ultima;
    EXPECT_EQ(asMove.value3(), 60) << "the first integer, not the second (2)";
    EXPECT_EQ(catalog.find("TrueDart"), catalog.spells[1].get());
    EXPECT_EQ(catalog.find("Slash"), nullptr) << "attacks are not spells";
}

// After Poison's 8 the reader wants another integer and meets Fire on the next line. Poison is
// dropped, and reading resumes at Fire, which keeps its whole record.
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

namespace {

// One record file of the catalogs, and what follows a name to make a complete record of it.
struct CatalogFile {
    const char* relative;
    // Starts with a blank to part it from the name. The number of values must fit the record type:
    // three, or four for a spell.
    const char* fields;
};

const CatalogFile armorFile{"items/armor.txt", " 1 2 3"};
const CatalogFile weaponFile{"items/weapon.txt", " 1 2 3"};
const CatalogFile attackFile{"moves/attack.txt", " 1 2 3"};
const CatalogFile spellFile{"moves/spell.txt", " 1 2 3 4"};
const CatalogFile allFiles[] = {armorFile, weaponFile, attackFile, spellFile};

// Each list the catalogs look names up in: its file, and its catalog's list, lookup and loading.
struct WeaponList {
    using Catalog = ItemCatalog;
    static constexpr const char* title = "Weapons";
    static const CatalogFile& file() { return weaponFile; }
    // Returns a reference to the catalog's own list, so that the addresses of its entries can be
    // compared with what find returns.
    static const auto& list(const ItemCatalog& catalog) { return catalog.weapons; }
    static const Item* find(const ItemCatalog& catalog, const std::string& name) { return catalog.findWeapon(name); }
    static void load(ItemCatalog& catalog, const std::string& path) { catalog.loadWeapons(path); }
};

// Shares its catalog type with WeaponList and differs in file, list and lookup, so a lookup that
// searched the wrong one of the two shows up.
struct ArmorList {
    using Catalog = ItemCatalog;
    static constexpr const char* title = "Armours";
    static const CatalogFile& file() { return armorFile; }
    static const auto& list(const ItemCatalog& catalog) { return catalog.armors; }
    static const Item* find(const ItemCatalog& catalog, const std::string& name) { return catalog.findArmor(name); }
    static void load(ItemCatalog& catalog, const std::string& path) { catalog.loadArmors(path); }
};

struct AttackList {
    using Catalog = AttackCatalog;
    static constexpr const char* title = "Attacks";
    static const CatalogFile& file() { return attackFile; }
    static const auto& list(const AttackCatalog& catalog) { return catalog.attacks; }
    static const AttackMove* find(const AttackCatalog& catalog, const std::string& name) { return catalog.find(name); }
    static void load(AttackCatalog& catalog, const std::string& path) { catalog.load(path); }
};

struct SpellList {
    using Catalog = SpellCatalog;
    static constexpr const char* title = "Spells";
    static const CatalogFile& file() { return spellFile; }
    static const auto& list(const SpellCatalog& catalog) { return catalog.spells; }
    static const SpellMove* find(const SpellCatalog& catalog, const std::string& name) { return catalog.find(name); }
    static void load(SpellCatalog& catalog, const std::string& path) { catalog.load(path); }
};

// A record file's text: one record for each name, in order.
std::string recordsOf(const CatalogFile& file, const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) {
        text += name + file.fields + "\n";
    }
    return text;
}

// A scratch folder as the working directory, holding the list's file with a record for each
// name and every other catalog file with one record named "Elsewhere".
template <class List>
class CatalogLookup : public testing::Test {
protected:
    void writeFiles(const std::vector<std::string>& names)
    {
        for (const CatalogFile& file : allFiles) {
            // Compares addresses, not text. That works because allFiles holds copies of the same
            // constants that file() returns, so equal paths share one pointer; a second literal
            // with the same text might not.
            const bool own = file.relative == List::file().relative;
            const std::vector<std::string> written = own ? names : std::vector<std::string>{"Elsewhere"};
            EXPECT_TRUE(folder_.write(file.relative, recordsOf(file, written)))
                << "could not write the scratch file " << file.relative;
        }
    }

    // Must be declared before inFolder_, whose initializer calls folder_.path(); members are
    // initialized in the order of declaration.
    ScratchFolder folder_;
    WorkingDirectory inFolder_{folder_.path()};
};

class ListTitles {
public:
    template <class List>
    static std::string GetName(int)
    {
        return List::title;
    }
};

using CatalogLists = testing::Types<WeaponList, ArmorList, AttackList, SpellList>;
TYPED_TEST_SUITE(CatalogLookup, CatalogLists, ListTitles);

const std::string longName(100, 'L');

} // namespace

TYPED_TEST(CatalogLookup, FindsTheFirstRecordOfTheWholeNameInItsOwnCase)
{
    using List = TypeParam;
    // The base class depends on the type parameter, so its members have to be reached through
    // this->. The files must be written before the catalog is made, since its constructor reads
    // them.
    this->writeFiles({"LongSword", "Dagger", longName, "Dagger"});
    const typename List::Catalog catalog;
    const auto& records = List::list(catalog);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(List::find(catalog, "LongSword"), records[0].get());
    EXPECT_EQ(List::find(catalog, "Dagger"), records[1].get()) << "the first of two records of that name";
    EXPECT_EQ(List::find(catalog, longName), records[2].get()) << "a name past 63 characters is kept whole";
    // Near misses: another case, a shorter or longer name, an added blank, the empty name, the
    // first 63 characters of the long name, and a name that stands only in the other files.
    for (const std::string& name : {std::string("longsword"), std::string("LONGSWORD"), std::string("LongsWord"),
                                    std::string("Longsword"), std::string("Long"), std::string("LongSwor"),
                                    std::string("LongSword2"), std::string("LongSword "), std::string(" LongSword"),
                                    std::string(""), longName.substr(0, 63), std::string("Elsewhere")}) {
        EXPECT_EQ(List::find(catalog, name), nullptr) << "name \"" << name << "\"";
    }
}

TYPED_TEST(CatalogLookup, MissingFileGivesAnEmptyListAndNullLookups)
{
    using List = TypeParam;
    const typename List::Catalog catalog;  // in the empty scratch folder
    EXPECT_TRUE(List::list(catalog).empty());
    EXPECT_EQ(List::find(catalog, "LongSword"), nullptr);
    EXPECT_EQ(List::find(catalog, ""), nullptr);
}

TYPED_TEST(CatalogLookup, RecordsLoadedLaterAreFoundAfterTheEarlierOnes)
{
    using List = TypeParam;
    this->writeFiles({"Dagger", "LongSword"});
    EXPECT_TRUE(this->folder_.write("more.txt", recordsOf(List::file(), {"Spear", "Dagger", "Spear"})))
        << "could not write the scratch file";
    // Not const, since load adds to it. The list grows from two records to five: Dagger,
    // LongSword, Spear, Dagger, Spear, so Spear is found at index 2 and Dagger still at 0.
    typename List::Catalog catalog;
    List::load(catalog, "more.txt");
    const auto& records = List::list(catalog);
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(List::find(catalog, "Dagger"), records[0].get()) << "the record read at first use stays first";
    EXPECT_EQ(List::find(catalog, "LongSword"), records[1].get());
    EXPECT_EQ(List::find(catalog, "Spear"), records[2].get());
    EXPECT_EQ(List::find(catalog, "Elsewhere"), nullptr);
}
