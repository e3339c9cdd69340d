// SpellCatalog's loading: the spell file and the spell of one record.
#include "game/SpellCatalog.h"

#include "base/Constants.h"

SpellCatalog::SpellCatalog()
{
    loadAtFirstUse({constants::SpellPath});
}

std::unique_ptr<SpellMove> SpellCatalog::makeRecord(const RecordReader& record)
{
    return std::make_unique<SpellMove>(record.word(0), record.real(1), record.real(2), record.integer(3),
                                       record.integer(4));
}
