// Running out of memory while a catalog or the enemy is loaded keeps what was read so far and
// never ends the process. Alone in its program: it replaces the allocator.
#include "game/AttackCatalog.h"
#include "game/EnemyCatalog.h"
#include "game/ItemCatalog.h"
#include "game/SpellCatalog.h"

#include "tests/support/WorkingDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

namespace {

// Allocations that succeed before one fails; negative when none is to fail.
long allocationsLeft = -1;

// One failed allocation, after count successful ones, within the life of the object: memory
// that runs out for a moment (a large request refused), after which loading goes on.
class FailedAllocation {
public:
    explicit FailedAllocation(long count) { allocationsLeft = count; }
    ~FailedAllocation() { allocationsLeft = -1; }
    FailedAllocation(const FailedAllocation&) = delete;
    FailedAllocation& operator=(const FailedAllocation&) = delete;
};

} // namespace

void* operator new(std::size_t size)
{
    if (allocationsLeft == 0) {
        allocationsLeft = -1;
        throw std::bad_alloc();
    }
    if (allocationsLeft > 0) {
        --allocationsLeft;
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

// A failure at every allocation in turn, from the first to past the last a full load needs: each
// load ends with a prefix of the full list, and with all of it once the failure comes too late.
TEST(LoadingOutOfMemory, EachCatalogKeepsTheRecordsReadBeforeTheFailure)
{
    WorkingDirectory inWorld(std::filesystem::path(VANTREL_FIXTURES) / "game" / "world");
    ASSERT_TRUE(inWorld.ok());
    const ItemCatalog fullItems;
    const SpellCatalog fullSpells;
    ASSERT_GT(fullItems.weapons.size(), 1u);
    ASSERT_GT(fullSpells.spells.size(), 1u);
    bool sawPartial = false;
    for (long failAt = 0; failAt < 400; ++failAt) {
        std::vector<std::string> weaponNames;
        std::size_t weapons = 0;
        std::size_t spells = 0;
        {
            const FailedAllocation failure(failAt);
            const ItemCatalog items;
            const SpellCatalog spellCatalog;
            weapons = items.weapons.size();
            spells = spellCatalog.spells.size();
            allocationsLeft = -1;
            for (const auto& weapon : items.weapons) {
                weaponNames.push_back(weapon->name());
            }
        }
        ASSERT_LE(weapons, fullItems.weapons.size()) << "failAt " << failAt;
        ASSERT_LE(spells, fullSpells.spells.size()) << "failAt " << failAt;
        for (std::size_t i = 0; i < weaponNames.size(); ++i) {
            EXPECT_EQ(weaponNames[i], fullItems.weapons[i]->name()) << "failAt " << failAt << ", weapon " << i;
        }
        sawPartial = sawPartial || (weapons > 0 && weapons < fullItems.weapons.size());
    }
    EXPECT_TRUE(sawPartial) << "no failAt ended a weapon list part of the way";
    const FailedAllocation late(100000);
    EXPECT_EQ(ItemCatalog().weapons.size(), fullItems.weapons.size());
}

TEST(LoadingOutOfMemory, TheEnemyIsWholeOrAbsentAndItsMoveListsArePrefixes)
{
    WorkingDirectory inWorld(std::filesystem::path(VANTREL_FIXTURES) / "game" / "world");
    ASSERT_TRUE(inWorld.ok());
    // The catalogs the enemy is taught from, made with memory to spare.
    ASSERT_NE(ItemCatalog::instance(), nullptr);
    ASSERT_NE(SpellCatalog::instance(), nullptr);
    ASSERT_NE(AttackCatalog::instance(), nullptr);
    const EnemyCatalog full;
    ASSERT_EQ(full.enemies.size(), 1u);
    const std::vector<AttackMove*> allAttacks = full.enemies[0]->attacks();
    const std::vector<SpellMove*> allSpells = full.enemies[0]->spells();
    ASSERT_GT(allAttacks.size(), 1u);
    bool sawNone = false;
    bool sawPartial = false;
    for (long failAt = 0; failAt < 300; ++failAt) {
        std::size_t enemies = 0;
        std::vector<AttackMove*> attacks;
        std::vector<SpellMove*> spells;
        {
            const FailedAllocation failure(failAt);
            const EnemyCatalog catalog;
            enemies = catalog.enemies.size();
            allocationsLeft = -1;
            if (enemies == 1) {
                attacks = catalog.enemies[0]->attacks();
                spells = catalog.enemies[0]->spells();
            }
        }
        ASSERT_LE(enemies, 1u) << "failAt " << failAt;
        sawNone = sawNone || enemies == 0;
        ASSERT_LE(attacks.size(), allAttacks.size()) << "failAt " << failAt;
        ASSERT_LE(spells.size(), allSpells.size()) << "failAt " << failAt;
        EXPECT_TRUE(std::equal(attacks.begin(), attacks.end(), allAttacks.begin())) << "failAt " << failAt;
        EXPECT_TRUE(std::equal(spells.begin(), spells.end(), allSpells.begin())) << "failAt " << failAt;
        sawPartial = sawPartial || (enemies == 1 && attacks.size() < allAttacks.size());
    }
    EXPECT_TRUE(sawNone) << "no failAt was small enough to leave the enemy out";
    EXPECT_TRUE(sawPartial) << "no failAt ended the attack list part of the way";
}
