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

// Whether the catalog has a record of that name (the item catalog: a weapon).
template <class Catalog>
bool holds(const Catalog& catalog, const char* name)
{
    return catalog.find(name) != nullptr;
}
bool holds(const ItemCatalog& items, const char* name) { return items.findWeapon(name) != nullptr; }

// Fails one allocation of the catalog, then checks that the next call makes it, that the call
// after returns the same one, and that it holds entry.
template <class Catalog>
void checkRetryAfterFailure(const char* what, const char* entry)
{
    failNextNothrowNew = true;
    EXPECT_EQ(Catalog::instance(), nullptr) << what;
    EXPECT_FALSE(failNextNothrowNew) << what << ": the accessor did not allocate with nothrow new";
    failNextNothrowNew = false;
    Catalog* made = Catalog::instance();
    ASSERT_NE(made, nullptr) << what << ": the second call did not try again";
    EXPECT_EQ(Catalog::instance(), made) << what;
    EXPECT_TRUE(holds(*made, entry)) << what << ": the catalog made on the retry has no " << entry;
}

// One catalog: its name in messages, an entry the fixture world's file of it holds, and its check.
struct CatalogCase {
    const char* what;
    const char* entry;
    void (*check)(const char* what, const char* entry);
};

constexpr CatalogCase Catalogs[] = {
    {"item catalog", "Club", checkRetryAfterFailure<ItemCatalog>},
    {"attack catalog", "Smash", checkRetryAfterFailure<AttackCatalog>},
    {"spell catalog", "Curse", checkRetryAfterFailure<SpellCatalog>},
    {"enemy catalog", "Orc", checkRetryAfterFailure<EnemyCatalog>},
};

} // namespace

TEST(CatalogAllocation, FailureGivesNullAndTheNextCallTriesAgain)
{
    WorkingDirectory inWorld(std::filesystem::path(VANTREL_FIXTURES) / "game" / "world");
    for (const CatalogCase& catalog : Catalogs) {
        catalog.check(catalog.what, catalog.entry);
    }
}
