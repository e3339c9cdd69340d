// Each catalog's accessor makes its catalog once and never reads its files again. Every test
// takes its catalog before it changes that catalog's files, so the tests hold in any order.
#include "game/AttackCatalog.h"
#include "game/EnemyCatalog.h"
#include "game/ItemCatalog.h"
#include "game/SpellCatalog.h"

#include "tests/game/WorldEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

[[maybe_unused]] testing::Environment* const worldEnvironment = testing::AddGlobalTestEnvironment(new WorldEnvironment);

void rewrite(const char* relative, const char* text)
{
    EXPECT_TRUE(WorldEnvironment::folder().write(relative, text)) << "could not write the scratch file";
}

} // namespace

TEST(ItemCatalogInstance, IsMadeOnceAndReadsItsFilesOnce)
{
    ItemCatalog* first = ItemCatalog::instance();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->weapons.size(), 2u);
    ASSERT_EQ(first->armors.size(), 2u);

    rewrite("items/weapon.txt", "Other 1 1 1\n");
    std::filesystem::remove(WorldEnvironment::folder().path() / "items" / "armor.txt");

    ItemCatalog* second = ItemCatalog::instance();
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->weapons.size(), 2u);
    EXPECT_EQ(second->armors.size(), 2u);
    EXPECT_NE(second->findWeapon("Club"), nullptr);
    EXPECT_EQ(second->findWeapon("Other"), nullptr);
}

TEST(AttackCatalogInstance, IsMadeOnceAndReadsItsFileOnce)
{
    AttackCatalog* first = AttackCatalog::instance();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->attacks.size(), 3u);
    rewrite("moves/attack.txt", "Other 1 1 1\n");
    AttackCatalog* second = AttackCatalog::instance();
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->attacks.size(), 3u);
    EXPECT_EQ(second->find("Other"), nullptr);
}

TEST(SpellCatalogInstance, IsMadeOnceAndReadsItsFileOnce)
{
    SpellCatalog* first = SpellCatalog::instance();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->spells.size(), 2u);
    rewrite("moves/spell.txt", "");
    SpellCatalog* second = SpellCatalog::instance();
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->spells.size(), 2u);
}

TEST(EnemyCatalogInstance, IsMadeOnceAndReadsItsFolderOnce)
{
    EnemyCatalog* first = EnemyCatalog::instance();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->enemies.size(), 1u);
    Character* orc = first->find("Orc");
    ASSERT_NE(orc, nullptr);

    rewrite("enemies/orc/stat.txt", "Other 1 2 3 4 5 6 7 8 9 Club HideArmor\n");
    rewrite("enemies/orc/attack.txt", "");

    EnemyCatalog* second = EnemyCatalog::instance();
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->enemies.size(), 1u);
    EXPECT_EQ(second->find("Orc"), orc);
    EXPECT_EQ(second->find("Other"), nullptr);
    EXPECT_EQ(orc->attacks().size(), 3u);
}
