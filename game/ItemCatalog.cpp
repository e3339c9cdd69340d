// ItemCatalog's loading and lookups: the two item files, one list each.
#include "game/ItemCatalog.h"

#include "base/Constants.h"

// Ties two item files to RecordCatalog's shared loading and indexed lookup.
ItemCatalog::ItemCatalog()
{
    // Path order must match Lists: armour 0, weapons 1.
    loadAtFirstUse({constants::ArmorPath, constants::WeaponPath});
}

Item* ItemCatalog::findWeapon(std::string name) const
{
    return findIn(WeaponList, name);
}

Item* ItemCatalog::findArmor(std::string name) const
{
    return findIn(ArmorList, name);
}

// Records appended after construction are found by a walk past the index.
void ItemCatalog::loadArmors(const std::string& path)
{
    loadInto(ArmorList, path);
}

void ItemCatalog::loadWeapons(const std::string& path)
{
    loadInto(WeaponList, path);
}

std::unique_ptr<Item> ItemCatalog::makeRecord(const RecordReader& record)
{
    // Positions and kinds must match RecordLayout.
    return std::make_unique<Item>(record.word(0), record.real(1), record.real(2), record.integer(3));
}
