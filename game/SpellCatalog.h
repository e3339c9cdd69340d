// SpellCatalog: every spell, read once from the spell file at the catalog's first use.
#pragma once

#include "game/RecordCatalog.h"
#include "game/RecordReader.h"
#include "game/SpellMove.h"

#include <array>
#include <memory>
#include <vector>

class SpellCatalog : public RecordCatalog<SpellCatalog, SpellMove> {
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

    // Loads the spell file from the working directory.
    SpellCatalog();

private:
    friend RecordCatalog;
    static constexpr List SpellCatalog::* Lists[] = {&SpellCatalog::spells};
    static std::unique_ptr<SpellMove> makeRecord(const RecordReader& record);
};
