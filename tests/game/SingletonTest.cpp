// Each catalog's accessor makes its catalog once and never reads its files again. Every test
// takes its catalog before it changes that catalog's files, so the tests hold in any order.
#include "game/AttackCatalog.h"
#include "game/EnemyCatalog.h"
#include "game/ItemCatalog.h"
#include "game/SpellCatalog.h"

#include "tests/game/WorldEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

[[maybe_unused]] testing::Environment* const worldEnvironment = testing::AddGlobalTestEnvironment(new WorldEnvironment);

// A file of the world changed after the catalog's first use; a null text removes it.
struct FileChange {
    const char* relative;
    const char* text;
};

// The names a list holds, in order, each after a word saying which list.
template <class Record>
void addNames(std::vector<std::string>& names, const char* list, const std::vector<std::unique_ptr<Record>>& records)
{
    for (const auto& record : records) {
        names.push_back(std::string(list) + " " + record->name());
    }
}

// What the test needs of each catalog: its contents as the world loads them, a name it holds,
// and the changes to its files that a second reading would show.
struct ItemCase {
    using Catalog = ItemCatalog;
    static constexpr const char* title = "ItemCatalog";
    static std::vector<std::string> contents(const ItemCatalog& catalog)
    {
        std::vector<std::string> names;
        addNames(names, "weapon", catalog.weapons);
        addNames(names, "armour", catalog.armors);
        return names;
    }
    static const Item* find(const ItemCatalog& catalog, const std::string& name) { return catalog.findWeapon(name); }
    static inline const std::vector<std::string> loaded{"weapon Club", "weapon LongSword", "armour HideArmor",
                                                        "armour Shield"};
    static constexpr const char* loadedName = "Club";
    static inline const std::vector<FileChange> changes{{"items/weapon.txt", "Other 1 1 1\n"},
                                                        {"items/armor.txt", nullptr}};
};

struct AttackCase {
    using Catalog = AttackCatalog;
    static constexpr const char* title = "AttackCatalog";
    static std::vector<std::string> contents(const AttackCatalog& catalog)
    {
        std::vector<std::string> names;
        addNames(names, "attack", catalog.attacks);
        return names;
    }
    static const AttackMove* find(const AttackCatalog& catalog, const std::string& name) { return catalog.find(name); }
    static inline const std::vector<std::string> loaded{"attack Smash", "attack Bite", "attack Slash"};
    static constexpr const char* loadedName = "Bite";
    static inline const std::vector<FileChange> changes{{"moves/attack.txt", "Other 1 1 1\n"}};
};

struct SpellCase {
    using Catalog = SpellCatalog;
    static constexpr const char* title = "SpellCatalog";
    static std::vector<std::string> contents(const SpellCatalog& catalog)
    {
        std::vector<std::string> names;
        addNames(names, "spell", catalog.spells);
        return names;
    }
    static const SpellMove* find(const SpellCatalog& catalog, const std::string& name) { return catalog.find(name); }
    static inline const std::vector<std::string> loaded{"spell Curse", "spell Fire"};
    static constexpr const char* loadedName = "Fire";
    static inline const std::vector<FileChange> changes{{"moves/spell.txt", "Other 1 1 1 1\n"}};
};

// The enemy's moves count as contents too: a second reading would teach it from the new lists.
struct EnemyCase {
    using Catalog = EnemyCatalog;
    static constexpr const char* title = "EnemyCatalog";
    static std::vector<std::string> contents(const EnemyCatalog& catalog)
    {
        std::vector<std::string> names;
        for (const auto& enemy : catalog.enemies) {
            names.push_back("enemy " + enemy->name());
            for (const AttackMove* move : enemy->attacks()) {
                names.push_back("attack " + move->name());
            }
            for (const SpellMove* move : enemy->spells()) {
                names.push_back("spell " + move->name());
            }
        }
        return names;
    }
    static const Character* find(const EnemyCatalog& catalog, const std::string& name) { return catalog.find(name); }
    static inline const std::vector<std::string> loaded{"enemy Orc", "attack Smash", "attack Bite", "attack Smash",
                                                        "spell Curse"};
    static constexpr const char* loadedName = "Orc";
    static inline const std::vector<FileChange> changes{
        {"enemies/orc/stat.txt", "Other 1 2 3 4 5 6 7 8 9 Club HideArmor\n"}, {"enemies/orc/attack.txt", ""}};
};

template <class Case>
class CatalogInstance : public testing::Test {};

using CatalogCases = testing::Types<ItemCase, AttackCase, SpellCase, EnemyCase>;

class CaseNames {
public:
    template <class Case>
    static std::string GetName(int)
    {
        return Case::title;
    }
};

TYPED_TEST_SUITE(CatalogInstance, CatalogCases, CaseNames);

} // namespace

TYPED_TEST(CatalogInstance, IsMadeOnceAndReadsItsFilesOnce)
{
    using Case = TypeParam;
    auto* first = Case::Catalog::instance();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(Case::contents(*first), Case::loaded);
    const auto* kept = Case::find(*first, Case::loadedName);
    ASSERT_NE(kept, nullptr);

    for (const FileChange& change : Case::changes) {
        if (change.text != nullptr) {
            EXPECT_TRUE(WorldEnvironment::folder().write(change.relative, change.text))
                << "could not write the scratch file";
        } else {
            std::filesystem::remove(WorldEnvironment::folder().path() / change.relative);
        }
    }

    auto* second = Case::Catalog::instance();
    EXPECT_EQ(second, first);
    EXPECT_EQ(Case::contents(*second), Case::loaded);
    EXPECT_EQ(Case::find(*second, Case::loadedName), kept);
    EXPECT_EQ(Case::find(*second, "Other"), nullptr) << "the rewritten files name \"Other\"";
}
