// SpellCatalog's lazy instance, loading and lookup.
#include "game/SpellCatalog.h"

#include "base/Constants.h"

#include <new>

namespace {

SpellCatalog* theSpellCatalog = nullptr;

} // namespace

SpellCatalog* SpellCatalog::instance()
{
    if (theSpellCatalog == nullptr) {
        theSpellCatalog = new (std::nothrow) SpellCatalog();
    }
    return theSpellCatalog;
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
    RecordReader reader(path);
    while (reader.nextRecord(RecordLayout)) {
        spells.push_back(std::make_unique<SpellMove>(reader.word(0), reader.real(1), reader.real(2), reader.integer(3),
                                                     reader.integer(4)));
    }
}
