// SpellCatalog's lazy instance, loading and lookup.
#include "game/SpellCatalog.h"

#include "base/Constants.h"
#include "game/LazyInstance.h"
#include "game/NameLookup.h"
#include "game/RecordLoading.h"

SpellCatalog* SpellCatalog::instance()
{
    return lazyInstance<SpellCatalog>();
}

SpellCatalog::SpellCatalog()
{
    load(constants::SpellPath);
}

SpellMove* SpellCatalog::find(std::string name) const
{
    return findByName(spells, name);
}

void SpellCatalog::load(const std::string& path)
{
    loadRecords(path, RecordLayout, spells, [](const RecordReader& record) {
        return std::make_unique<SpellMove>(record.word(0), record.real(1), record.real(2), record.integer(3),
                                           record.integer(4));
    });
}
