// ItemCatalog's lazy instance, loading and lookups.
#include "game/ItemCatalog.h"

#include "base/Constants.h"

#include <new>

namespace {

ItemCatalog* theItemCatalog = nullptr;

void loadItems(const std::string& path, std::vector<std::unique_ptr<Item>>& into)
{
    RecordReader reader(path);
    while (reader.nextRecord(ItemCatalog::RecordLayout)) {
        into.push_back(std::make_unique<Item>(reader.word(0), reader.real(1), reader.real(2), reader.integer(3)));
    }
}

} // namespace

ItemCatalog* ItemCatalog::instance()
{
    if (theItemCatalog == nullptr) {
        theItemCatalog = new (std::nothrow) ItemCatalog();
    }
    return theItemCatalog;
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
