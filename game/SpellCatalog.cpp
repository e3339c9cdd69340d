// SpellCatalog's lazy instance, loading and lookup.
#include "game/SpellCatalog.h"

#include "base/Constants.h"
#include "game/LazyInstance.h"
#include "game/RecordLoading.h"

#include <new>

SpellCatalog* SpellCatalog::instance()
{
    return lazyInstance<SpellCatalog>();
}

// Running out of memory ends the list where it stands: the spells read so far stay.
SpellCatalog::SpellCatalog()
{
    try {
        load(constants::SpellPath);
    } catch (const std::bad_alloc&) {
    }
    index_.build(spells);
}

SpellMove* SpellCatalog::find(std::string name) const
{
    return index_.find(spells, name);
}

void SpellCatalog::load(const std::string& path)
{
    loadRecords(path, RecordLayout, spells, [](const RecordReader& record) {
        return std::make_unique<SpellMove>(record.word(0), record.real(1), record.real(2), record.integer(3),
                                           record.integer(4));
    });
}
