// ItemCatalog's lazy instance, loading and lookups.
#include "game/ItemCatalog.h"

#include "base/Constants.h"
#include "game/LazyInstance.h"
#include "game/NameLookup.h"
#include "game/RecordLoading.h"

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

ItemCatalog::ItemCatalog()
{
    loadArmors(constants::ArmorPath);
    loadWeapons(constants::WeaponPath);
}

Item* ItemCatalog::findWeapon(std::string name) const
{
    return findByName(weapons, name);
}

Item* ItemCatalog::findArmor(std::string name) const
{
    return findByName(armors, name);
}

void ItemCatalog::loadArmors(const std::string& path)
{
    loadItems(path, armors);
}

void ItemCatalog::loadWeapons(const std::string& path)
{
    loadItems(path, weapons);
}
