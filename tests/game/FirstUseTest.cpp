// The enemy catalog's first use makes every catalog it needs. Alone in its program, so the
// enemy catalog's accessor is the first catalog call of the process.
#include "game/AttackCatalog.h"
#include "game/EnemyCatalog.h"
#include "game/ItemCatalog.h"
#include "game/SpellCatalog.h"

#include "tests/game/WorldEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

[[maybe_unused]] testing::Environment* const worldEnvironment = testing::AddGlobalTestEnvironment(new WorldEnvironment);

} // namespace

TEST(EnemyCatalogFirstUse, LoadsTheItemSpellAndAttackCatalogsItReaches)
{
    EnemyCatalog* enemies = EnemyCatalog::instance();
    ASSERT_NE(enemies, nullptr);
    const Character* orc = enemies->find("Orc");
    ASSERT_NE(orc, nullptr);

    // With the files gone, only catalogs already loaded can still answer.
    std::filesystem::remove_all(WorldEnvironment::folder().path() / "items");
    std::filesystem::remove_all(WorldEnvironment::folder().path() / "moves");

    ItemCatalog* items = ItemCatalog::instance();
    SpellCatalog* spells = SpellCatalog::instance();
    AttackCatalog* attacks = AttackCatalog::instance();
    ASSERT_NE(items, nullptr);
    ASSERT_NE(spells, nullptr);
    ASSERT_NE(attacks, nullptr);
    EXPECT_EQ(items->weapons.size(), 2u);
    EXPECT_EQ(items->armors.size(), 2u);
    EXPECT_EQ(spells->spells.size(), 2u);
    EXPECT_EQ(attacks->attacks.size(), 3u);
    EXPECT_EQ(orc->weapon, items->findWeapon("Club"));
    EXPECT_EQ(orc->armor, items->findArmor("HideArmor"));
    ASSERT_EQ(orc->spells().size(), 1u);
    EXPECT_EQ(orc->spells()[0], spells->find("Curse"));
    ASSERT_EQ(orc->attacks().size(), 3u);
    EXPECT_EQ(orc->attacks()[1], attacks->find("Bite"));
}
