// AttackCatalog: every attack, read once from the attack file at the catalog's first use.
#pragma once

#include "game/AttackMove.h"
#include "game/RecordCatalog.h"
#include "game/RecordReader.h"

#include <array>
#include <memory>
#include <vector>

class AttackCatalog : public RecordCatalog<AttackCatalog, AttackMove> {
public:
    // One record of the attack file: name, value1, value2, value3.
    static constexpr std::array<RecordReader::FieldFormat, 4> RecordLayout{{
        {RecordReader::FieldKind::Word, "name"},
        {RecordReader::FieldKind::Real, "value1"},
        {RecordReader::FieldKind::Real, "value2"},
        {RecordReader::FieldKind::Integer, "value3"},
    }};

    std::vector<std::unique_ptr<AttackMove>> attacks;  // in file order

    // Loads the attack file from the working directory.
    AttackCatalog();

private:
    friend RecordCatalog;
    static constexpr List AttackCatalog::* Lists[] = {&AttackCatalog::attacks};
    static std::unique_ptr<AttackMove> makeRecord(const RecordReader& record);
};
