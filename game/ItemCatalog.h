// ItemCatalog: every weapon and armour, read once from the item files at the catalog's first use.
#pragma once

#include "game/Item.h"
#include "game/RecordCatalog.h"
#include "game/RecordReader.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class ItemCatalog : public RecordCatalog<ItemCatalog, Item, 2> {
public:
    // One record of an item file: name, value1, value2, value3.
    static constexpr std::array<RecordReader::FieldFormat, 4> RecordLayout{{
        {RecordReader::FieldKind::Word, "name"},
        {RecordReader::FieldKind::Real, "value1"},
        {RecordReader::FieldKind::Real, "value2"},
        {RecordReader::FieldKind::Integer, "value3"},
    }};

    std::vector<std::unique_ptr<Item>> weapons;  // in file order
    std::vector<std::unique_ptr<Item>> armors;   // in file order

    // Loads the armour file, then the weapon file, from the working directory.
    ItemCatalog();

    // The first weapon of that exact name, or null.
    Item* findWeapon(std::string name) const;
    // The first armour of that exact name, or null.
    Item* findArmor(std::string name) const;

    // Append the file's records; a missing file adds nothing, a broken record is skipped.
    void loadArmors(const std::string& path);
    void loadWeapons(const std::string& path);

private:
    friend RecordCatalog;
    static constexpr std::size_t ArmorList = 0;   // positions in Lists, in loading order
    static constexpr std::size_t WeaponList = 1;
    static constexpr List ItemCatalog::* Lists[] = {&ItemCatalog::armors, &ItemCatalog::weapons};
    static std::unique_ptr<Item> makeRecord(const RecordReader& record);
};
