// EnemyCatalog: the enemies, each built from its folder under the enemy root, equipped and
// taught from the other catalogs.
#pragma once

#include "game/Character.h"
#include "game/RecordCatalog.h"
#include "game/RecordReader.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class EnemyCatalog : public RecordCatalog<EnemyCatalog, Character> {
public:
    static constexpr const char* LoadedEnemy = "orc";  // the one folder the catalog loads
    static constexpr const char* StatFile = "/stat.txt";
    static constexpr const char* SpellFile = "/spell.txt";
    static constexpr const char* AttackFile = "/attack.txt";

    // The twelve tokens of a stat file: the name, the nine values in constructor order, then
    // the weapon's and the armour's names.
    static constexpr std::array<RecordReader::FieldFormat, 12> StatLayout{{
        {RecordReader::FieldKind::Word, "enemy name"},
        {RecordReader::FieldKind::Integer, "stat1"},
        {RecordReader::FieldKind::Integer, "stat2"},
        {RecordReader::FieldKind::Integer, "stat3"},
        {RecordReader::FieldKind::Integer, "stat4"},
        {RecordReader::FieldKind::Integer, "stat5"},
        {RecordReader::FieldKind::Integer, "maxHp"},
        {RecordReader::FieldKind::Integer, "maxAp"},
        {RecordReader::FieldKind::Integer, "stat8"},
        {RecordReader::FieldKind::Integer, "stat9"},
        {RecordReader::FieldKind::Word, "weapon name"},
        {RecordReader::FieldKind::Word, "armour name"},
    }};
    static constexpr std::size_t WeaponField = 10;
    static constexpr std::size_t ArmorField = 11;

    // One line of a move list: the move's name, then free text.
    static constexpr std::array<RecordReader::FieldFormat, 1> MoveListLayout{{
        {RecordReader::FieldKind::Word, "move name"},
    }};

    std::vector<std::unique_ptr<Character>> enemies;  // in loading order; find takes the name inside the stat file

    // Loads the enemy folder LoadedEnemy.
    EnemyCatalog();

    // Builds the enemy of the folder dir under the enemy root and appends it. Adds nothing when
    // the stat file is missing or its twelve tokens cannot be read; a missing move list leaves
    // that list empty.
    void loadEnemy(const std::string& dir);

private:
    friend RecordCatalog;
    using RecordCatalog::load;  // an enemy is read from its folder by loadEnemy, not from one file
    static constexpr List EnemyCatalog::* Lists[] = {&EnemyCatalog::enemies};
};
