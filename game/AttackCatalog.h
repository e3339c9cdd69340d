// AttackCatalog: every attack, read once from the attack file at the catalog's first use.
#pragma once

#include "game/AttackMove.h"
#include "game/NameIndex.h"
#include "game/RecordReader.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class AttackCatalog {
public:
    // One record of the attack file: name, value1, value2, value3.
    static constexpr std::array<RecordReader::FieldFormat, 4> RecordLayout{{
        {RecordReader::FieldKind::Word, "name"},
        {RecordReader::FieldKind::Real, "value1"},
        {RecordReader::FieldKind::Real, "value2"},
        {RecordReader::FieldKind::Integer, "value3"},
    }};

    std::vector<std::unique_ptr<AttackMove>> attacks;  // in file order

    // The catalog, made and loaded on the first call; null when it could not be allocated, in
    // which case the next call tries again. Never freed.
    static AttackCatalog* instance();

    // Loads the attack file from the working directory.
    AttackCatalog();

    // The first attack of that exact name, or null.
    AttackMove* find(std::string name) const;

    // Appends the file's records; a missing file adds nothing, a broken record is skipped.
    void load(const std::string& path);

private:
    NameIndex<AttackMove> index_;  // of the attacks read by the constructor
};
