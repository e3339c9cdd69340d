// SpellCatalog: every spell, read once from the spell file at the catalog's first use.
#pragma once

#include "game/NameIndex.h"
#include "game/RecordReader.h"
#include "game/SpellMove.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class SpellCatalog {
public:
    // One record of the spell file: name, value1, value2, value3, value4.
    static constexpr std::array<RecordReader::FieldFormat, 5> RecordLayout{{
        {RecordReader::FieldKind::Word, "name"},
        {RecordReader::FieldKind::Real, "value1"},
        {RecordReader::FieldKind::Real, "value2"},
        {RecordReader::FieldKind::Integer, "value3"},
        {RecordReader::FieldKind::Integer, "value4"},
    }};

    std::vector<std::unique_ptr<SpellMove>> spells;  // in file order

    // The catalog, made and loaded on the first call; null when it could not be allocated, in
    // which case the next call tries again. Never freed.
    static SpellCatalog* instance();

    // Loads the spell file from the working directory.
    SpellCatalog();

    // The first spell of that exact name, or null.
    SpellMove* find(std::string name) const;

    // Appends the file's records; a missing file adds nothing, a broken record is skipped.
    void load(const std::string& path);

private:
    NameIndex<SpellMove> index_;  // of the spells read by the constructor
};
