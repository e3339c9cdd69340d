// AttackCatalog's loading: the attack file and the attack of one record.
#include "game/AttackCatalog.h"

#include "base/Constants.h"

AttackCatalog::AttackCatalog()
{
    loadAtFirstUse({constants::AttackPath});
}

std::unique_ptr<AttackMove> AttackCatalog::makeRecord(const RecordReader& record)
{
    return std::make_unique<AttackMove>(record.word(0), record.real(1), record.real(2), record.integer(3));
}
