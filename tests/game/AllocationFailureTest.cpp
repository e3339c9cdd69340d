// A catalog accessor whose allocation fails returns null and tries again on the next call.
// Alone in its program, so no catalog exists before the test and the allocator can be rigged.
#include "game/AttackCatalog.h"
#include "game/EnemyCatalog.h"
#include "game/ItemCatalog.h"
#include "game/SpellCatalog.h"

#include "tests/support/WorkingDirectory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <new>

namespace {

bool failNextNothrowNew = false;

} // namespace

// The accessors allocate with the nothrow form; this one fails once when asked to.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (failNextNothrowNew) {
        failNextNothrowNew = false;
        return nullptr;
    }
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

namespace {

// Returns the catalog made on the retry after one failed allocation.
template <class Catalog>
Catalog* retriedAfterFailure(const char* what)
{
    failNextNothrowNew = true;
    EXPECT_EQ(Catalog::instance(), nullptr) << what;
    EXPECT_FALSE(failNextNothrowNew) << what << ": the accessor did not allocate with nothrow new";
    failNextNothrowNew = false;
    Catalog* made = Catalog::instance();
    EXPECT_NE(made, nullptr) << what << ": the second call did not try again";
    EXPECT_EQ(Catalog::instance(), made) << what;
    return made;
}

} // namespace

TEST(CatalogAllocation, FailureGivesNullAndTheNextCallTriesAgain)
{
    WorkingDirectory inWorld(std::filesystem::path(VANTREL_FIXTURES) / "game" / "world");

    ItemCatalog* items = retriedAfterFailure<ItemCatalog>("item catalog");
    ASSERT_NE(items, nullptr);
    EXPECT_NE(items->findWeapon("Club"), nullptr);

    AttackCatalog* attacks = retriedAfterFailure<AttackCatalog>("attack catalog");
    ASSERT_NE(attacks, nullptr);
    EXPECT_NE(attacks->find("Smash"), nullptr);

    SpellCatalog* spells = retriedAfterFailure<SpellCatalog>("spell catalog");
    ASSERT_NE(spells, nullptr);
    EXPECT_NE(spells->find("Curse"), nullptr);

    EnemyCatalog* enemies = retriedAfterFailure<EnemyCatalog>("enemy catalog");
    ASSERT_NE(enemies, nullptr);
    EXPECT_NE(enemies->find("Orc"), nullptr);
}
