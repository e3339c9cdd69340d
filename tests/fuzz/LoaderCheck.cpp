// The table of loader checks.
#include "tests/fuzz/LoaderCheck.h"

#include <array>

namespace {

// Ties each check's name to its prepare and run functions in one constant table, which all()
// exposes as a view and find() searches. The array size is written out, so it must match the rows:
// a larger number would leave an entry with a null name for find() to compare.
constexpr std::array<LoaderCheck, 7> Checks{{
    {"tga", loaderchecks::prepareNothing, loaderchecks::checkTga},
    {"item_catalog", loaderchecks::prepareNothing, loaderchecks::checkItemCatalog},
    {"attack_catalog", loaderchecks::prepareNothing, loaderchecks::checkAttackCatalog},
    {"spell_catalog", loaderchecks::prepareNothing, loaderchecks::checkSpellCatalog},
    {"enemy_loader", loaderchecks::prepareEnemyWorld, loaderchecks::checkEnemyLoader},
    {"session_record", loaderchecks::prepareNothing, loaderchecks::checkSessionRecord},
    {"effect_settings", loaderchecks::prepareSprite, loaderchecks::checkEffectSettings},
}};

} // namespace

std::span<const LoaderCheck> LoaderCheck::all()
{
    return Checks;
}

const LoaderCheck* LoaderCheck::find(std::string_view name)
{
    for (const LoaderCheck& check : Checks) {
        if (name == check.name) {
            return &check;
        }
    }
    return nullptr;
}

bool loaderchecks::prepareNothing()
{
    return true;
}
