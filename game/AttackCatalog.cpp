// AttackCatalog's lazy instance, loading and lookup.
#include "game/AttackCatalog.h"

#include "base/Constants.h"

#include <new>

namespace {

AttackCatalog* theAttackCatalog = nullptr;

} // namespace

AttackCatalog* AttackCatalog::instance()
{
    if (theAttackCatalog == nullptr) {
        theAttackCatalog = new (std::nothrow) AttackCatalog();
    }
    return theAttackCatalog;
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
    RecordReader reader(path);
    while (reader.nextRecord(RecordLayout)) {
        attacks.push_back(std::make_unique<AttackMove>(reader.word(0), reader.real(1), reader.real(2), reader.integer(3)));
    }
}
