// ItemCatalog's lazy instance, loading and lookups.
#include "game/ItemCatalog.h"

#include "base/Constants.h"
#include "game/LazyInstance.h"
#include "game/RecordLoading.h"

#include <new>

namespace {

void loadItems(const std::string& path, std::vector<std::unique_ptr<Item>>& into)
{
    loadRecords(path, ItemCatalog::RecordLayout, into, [](const RecordReader& record) {
        return std::make_unique<Item>(record.word(0), record.real(1), record.real(2), record.integer(3));
    });
}

} // namespace

ItemCatalog* ItemCatalog::instance()
{
    return lazyInstance<ItemCatalog>();
}

// Running out of memory ends a list where it stands: the items read so far stay.
ItemCatalog::ItemCatalog()
{
    try {
        loadArmors(constants::ArmorPath);
    } catch (const std::bad_alloc&) {
    }
    try {
        loadWeapons(constants::WeaponPath);
    } catch (const std::bad_alloc&) {
    }
    weaponIndex_.build(weapons);
    armorIndex_.build(armors);
}

Item* ItemCatalog::findWeapon(std::string name) const
{
    return weaponIndex_.find(weapons, name);
}

Item* ItemCatalog::findArmor(std::string name) const
{
    return armorIndex_.find(armors, name);
}

void ItemCatalog::loadArmors(const std::string& path)
{
    loadItems(path, armors);
}

void ItemCatalog::loadWeapons(const std::string& path)
{
    loadItems(path, weapons);
}
