// Characters and the hero: construction, equipment and the lists of moves.
#include "game/AttackMove.h"
#include "game/Character.h"
#include "game/Hero.h"
#include "game/Item.h"
#include "game/SpellMove.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

// The nine values in constructor order.
std::array<std::int32_t, 9> valuesOf(const Character& character)
{
    // The sixth and seventh constructor values are the largest hp and ap, so the maxima are read
    // here, not the current values.
    return {character.stat1, character.stat2, character.stat3, character.stat4, character.stat5,
            character.maxHp, character.maxAp, character.stat8, character.stat9};
}

// An empty slot means both a null pointer and zero copied values; EXPECT is used so that a failure
// in one of the six does not hide the others.
void expectUnequipped(const Character& character)
{
    EXPECT_EQ(character.weapon, nullptr);
    EXPECT_EQ(character.armor, nullptr);
    EXPECT_EQ(character.weaponValue1, 0.0f);
    EXPECT_EQ(character.weaponValue2, 0.0f);
    EXPECT_EQ(character.armorValue1, 0.0f);
    EXPECT_EQ(character.armorValue2, 0.0f);
}

} // namespace

TEST(Character, DefaultIsTheStockEnemy)
{
    const Character enemy;
    EXPECT_EQ(enemy.name(), "Enemy");
    EXPECT_EQ(valuesOf(enemy), (std::array<std::int32_t, 9>{30, 30, 25, 20, 20, 150, 10, 0, 0}));
    EXPECT_EQ(enemy.hp(), 150);
    EXPECT_EQ(enemy.ap(), 10);
    EXPECT_TRUE(enemy.attacks().empty());
    EXPECT_TRUE(enemy.spells().empty());
    expectUnequipped(enemy);
}

TEST(Character, StoresTheNineValuesInOrderAndStartsAtFullHpAndAp)
{
    // The values differ from one another so that two swapped members would show.
    const Character enemy("Troll", 1, 2, 3, 4, 5, 150, 100, 8, 9);
    EXPECT_EQ(enemy.name(), "Troll");
    EXPECT_EQ(valuesOf(enemy), (std::array<std::int32_t, 9>{1, 2, 3, 4, 5, 150, 100, 8, 9}));
    EXPECT_EQ(enemy.hp(), 150);
    EXPECT_EQ(enemy.ap(), 100);
    expectUnequipped(enemy);
}

TEST(Character, SettersReplaceCurrentValuesOnly)
{
    Character enemy("Troll", 1, 2, 3, 4, 5, 150, 100, 8, 9);
    enemy.setHp(7);
    // The setters do not clamp: -3 is kept though it is below zero, so callers have to keep the
    // range themselves.
    enemy.setAp(-3);
    EXPECT_EQ(enemy.hp(), 7);
    EXPECT_EQ(enemy.ap(), -3);
    EXPECT_EQ(enemy.maxHp, 150);
    EXPECT_EQ(enemy.maxAp, 100);
}

TEST(Hero, ReportsItsOwnValuesAndTheTenthChangesNothingElse)
{
    // The last argument, 1, is the tenth value and goes to stat10; twin is built from the same
    // first nine, so a shift among them would show.
    const Hero hero("Dade Vivezer", 30, 30, 25, 20, 20, 150, 100, 0, 0, 1);
    const Character twin("Dade Vivezer", 30, 30, 25, 20, 20, 150, 100, 0, 0);
    EXPECT_EQ(hero.name(), "Dade Vivezer");
    EXPECT_EQ(hero.hp(), 150);
    EXPECT_EQ(hero.ap(), 100);
    EXPECT_EQ(hero.stat10, 1);
    EXPECT_EQ(valuesOf(hero), valuesOf(twin));
    expectUnequipped(hero);
}

TEST(Character, EquippingCopiesTheValuesAndASecondItemReplacesTheFirst)
{
    // The items are declared before the character because it keeps pointers to them, so they have
    // to outlive its use of them.
    Item sword("LongSword", 12.0f, 0.9f, 120);
    Item axe("WarAxe", 15.0f, 0.75f, 150);
    Item shield("Shield", 6.0f, 0.2f, 80);
    Character hero("Hero", 1, 2, 3, 4, 5, 6, 7, 8, 9);

    hero.equipWeapon(&sword);
    hero.equipArmor(&shield);
    EXPECT_EQ(hero.weapon, &sword);
    EXPECT_EQ(hero.weaponValue1, 12.0f);
    EXPECT_EQ(hero.weaponValue2, 0.9f);

    hero.equipWeapon(&axe);
    EXPECT_EQ(hero.weapon, &axe);
    EXPECT_EQ(hero.weaponValue1, 15.0f);
    EXPECT_EQ(hero.weaponValue2, 0.75f);
    EXPECT_EQ(hero.armor, &shield) << "changing the weapon leaves the armour on";
    EXPECT_EQ(hero.armorValue1, 6.0f);
    EXPECT_EQ(hero.armorValue2, 0.2f);
}

// A change to an item already put on does not reach the wearer's numbers until it is equipped
// again; the pointer follows the item, the copied values do not.
TEST(Character, ValuesAreCopiedOnceAtEquipTime)
{
    Item sword("LongSword", 12.0f, 0.9f, 120);
    Character hero("Hero", 1, 2, 3, 4, 5, 6, 7, 8, 9);
    hero.equipWeapon(&sword);
    sword.value1_ = 99.0f;
    EXPECT_EQ(hero.weaponValue1, 12.0f);
}

// Null is a valid argument and the way to take an item off. Zeroing matters because the values are
// copies and would otherwise outlast the item.
TEST(Character, EquippingNullTakesTheItemOffAndZeroesItsValues)
{
    Item sword("LongSword", 12.0f, 0.9f, 120);
    Item shield("Shield", 6.0f, 0.2f, 80);
    Character hero("Hero", 1, 2, 3, 4, 5, 6, 7, 8, 9);
    hero.equipWeapon(&sword);
    hero.equipArmor(&shield);
    hero.equipWeapon(nullptr);
    hero.equipArmor(nullptr);
    expectUnequipped(hero);
}

// The lists hold pointers in the order of the calls, with no check for duplicates; learning cross
// twice gives it two places.
TEST(Character, MovesAreListedInTheOrderLearntDuplicatesIncluded)
{
    AttackMove slash("Slash", 1.0f, 0.95f, 0);
    AttackMove cross("CrossSlash", 1.6f, 0.85f, 4);
    SpellMove poison("Poison", 0.5f, 0.9f, 8, 3);
    SpellMove dart("TrueDart", 1.2f, 1.0f, 12, 1);
    Character hero("Hero", 1, 2, 3, 4, 5, 6, 7, 8, 9);
    hero.learnAttack(&cross);
    hero.learnAttack(&slash);
    hero.learnAttack(&cross);
    hero.learnSpell(&dart);
    hero.learnSpell(&poison);
    EXPECT_EQ(hero.attacks(), (std::vector<AttackMove*>{&cross, &slash, &cross}));
    EXPECT_EQ(hero.spells(), (std::vector<SpellMove*>{&dart, &poison}));
}

// Null is dropped, not stored, so code that walks the lists can dereference each entry.
TEST(Character, NullMovesAreNotLearnt)
{
    AttackMove slash("Slash", 1.0f, 0.95f, 0);
    Character hero("Hero", 1, 2, 3, 4, 5, 6, 7, 8, 9);
    hero.learnAttack(nullptr);
    hero.learnAttack(&slash);
    hero.learnSpell(nullptr);
    EXPECT_EQ(hero.attacks(), (std::vector<AttackMove*>{&slash}));
    EXPECT_TRUE(hero.spells().empty());
}

TEST(Character, ChangingACopiedListLeavesTheCharacterAlone)
{
    AttackMove slash("Slash", 1.0f, 0.95f, 0);
    SpellMove poison("Poison", 0.5f, 0.9f, 8, 3);
    Character hero("Hero", 1, 2, 3, 4, 5, 6, 7, 8, 9);
    hero.learnAttack(&slash);
    hero.learnSpell(&poison);

    // This copies the pointers, not the moves: writing null into attacks[0] changes the local list
    // alone.
    std::vector<AttackMove*> attacks = hero.attacks();
    attacks.push_back(&slash);
    attacks[0] = nullptr;
    std::vector<SpellMove*> spells = hero.spells();
    spells.clear();

    EXPECT_EQ(hero.attacks(), (std::vector<AttackMove*>{&slash}));
    EXPECT_EQ(hero.spells(), (std::vector<SpellMove*>{&poison}));
}
