// AttackCatalog's lazy instance, loading and lookup.
#include "game/AttackCatalog.h"

#include "base/Constants.h"
#include "game/LazyInstance.h"
#include "game/NameLookup.h"
#include "game/RecordLoading.h"

AttackCatalog* AttackCatalog::instance()
{
    return lazyInstance<AttackCatalog>();
}

AttackCatalog::AttackCatalog()
{
    load(constants::AttackPath);
}

AttackMove* AttackCatalog::find(std::string name) const
{
    return findByName(attacks, name);
}

void AttackCatalog::load(const std::string& path)
{
    loadRecords(path, RecordLayout, attacks, [](const RecordReader& record) {
        return std::make_unique<AttackMove>(record.word(0), record.real(1), record.real(2), record.integer(3));
    });
}
