// AttackCatalog's lazy instance, loading and lookup.
#include "game/AttackCatalog.h"

#include "base/Constants.h"
#include "game/LazyInstance.h"
#include "game/RecordLoading.h"

#include <new>

AttackCatalog* AttackCatalog::instance()
{
    return lazyInstance<AttackCatalog>();
}

// Running out of memory ends the list where it stands: the attacks read so far stay.
AttackCatalog::AttackCatalog()
{
    try {
        load(constants::AttackPath);
    } catch (const std::bad_alloc&) {
    }
    index_.build(attacks);
}

AttackMove* AttackCatalog::find(std::string name) const
{
    return index_.find(attacks, name);
}

void AttackCatalog::load(const std::string& path)
{
    loadRecords(path, RecordLayout, attacks, [](const RecordReader& record) {
        return std::make_unique<AttackMove>(record.word(0), record.real(1), record.real(2), record.integer(3));
    });
}
