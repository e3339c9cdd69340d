// The checks of the data folder, in the order the game reads its files.
#include "tools/datacheck/DataCheck.h"

#include "base/Constants.h"
#include "game/AttackCatalog.h"
#include "game/BattleNames.h"
#include "game/EnemyCatalog.h"
#include "game/ItemCatalog.h"
#include "game/SpellCatalog.h"

#include <algorithm>
#include <utility>

namespace {

// The entry of that exact name, or null; the same rule as the game's lookups.
const auto* findEntry(const auto& entries, const std::string& name)
{
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.name == name; });
    return found != entries.end() ? &*found : nullptr;
}

std::string inQuotes(const std::string& text)
{
    return "\"" + text + "\"";
}

} // namespace

DataCheck::DataCheck(std::filesystem::path folder) : folder_(std::move(folder))
{
}

std::vector<std::string> DataCheck::run()
{
    problems_.clear();
    const Entries attacks = readCatalog(constants::AttackPath, AttackCatalog::RecordLayout, "attack");
    const Entries spells = readCatalog(constants::SpellPath, SpellCatalog::RecordLayout, "spell");
    const Entries armors = readCatalog(constants::ArmorPath, ItemCatalog::RecordLayout, "armour");
    const Entries weapons = readCatalog(constants::WeaponPath, ItemCatalog::RecordLayout, "weapon");
    for (const char* name : battlenames::HeroAttacks) {
        checkNeeded(attacks, constants::AttackPath, "attack", name);
    }
    for (const char* name : battlenames::HeroSpells) {
        checkNeeded(spells, constants::SpellPath, "spell", name);
    }
    checkNeeded(weapons, constants::WeaponPath, "weapon", battlenames::HeroWeapon);
    checkNeeded(armors, constants::ArmorPath, "armour", battlenames::HeroArmor);
    checkEnemy(weapons, armors, spells, attacks);
    return problems_;
}

// The names of the file's records as the catalog would keep them, reporting what it would skip,
// over-long names and repeated names.
DataCheck::Entries DataCheck::readCatalog(const std::string& file, std::span<const RecordReader::FieldFormat> layout,
                                          const std::string& kind)
{
    Entries entries;
    RecordReader reader(pathOf(file), reporterFor(file));
    if (!reader.isOpen()) {
        add(file, "cannot be read, so no " + kind + " is loaded");
        return entries;
    }
    while (reader.nextRecord(layout)) {
        Entry entry{reader.word(0), reader.fieldLine(0)};
        checkLength(file, entry.line, "name", entry.name);
        if (const Entry* first = findEntry(entries, entry.name)) {
            add(file, entry.line,
                "duplicate " + kind + " " + inQuotes(entry.name) + "; the one on line " + std::to_string(first->line) +
                    " is used");
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

void DataCheck::checkNeeded(const Entries& catalog, const std::string& file, const std::string& kind, const char* name)
{
    if (findEntry(catalog, name) == nullptr) {
        add(file, "no " + kind + " " + inQuotes(name) + ", which the battle set-up needs");
    }
}

void DataCheck::checkEnemy(const Entries& weapons, const Entries& armors, const Entries& spells, const Entries& attacks)
{
    const std::string folder = std::string(constants::EnemyRoot) + EnemyCatalog::LoadedEnemy;
    const std::string statFile = folder + EnemyCatalog::StatFile;
    RecordReader stats(pathOf(statFile), reporterFor(statFile));
    if (!stats.isOpen()) {
        add(statFile, "cannot be read, so no enemy is loaded");
    }
    if (stats.isOpen() && stats.onlyRecord(EnemyCatalog::StatLayout)) {
        const std::string& name = stats.word(0);
        checkLength(statFile, stats.fieldLine(0), "enemy name", name);
        if (name != battlenames::Enemy) {
            add(statFile, stats.fieldLine(0),
                "the enemy is named " + inQuotes(name) + "; the battle set-up needs " + inQuotes(battlenames::Enemy));
        }
        const std::string& weapon = stats.word(EnemyCatalog::WeaponField);
        const int weaponLine = stats.fieldLine(EnemyCatalog::WeaponField);
        checkLength(statFile, weaponLine, "weapon name", weapon);
        if (findEntry(weapons, weapon) == nullptr) {
            add(statFile, weaponLine, "weapon " + inQuotes(weapon) + " is not in " + constants::WeaponPath);
        }
        const std::string& armor = stats.word(EnemyCatalog::ArmorField);
        const int armorLine = stats.fieldLine(EnemyCatalog::ArmorField);
        checkLength(statFile, armorLine, "armour name", armor);
        if (findEntry(armors, armor) == nullptr) {
            add(statFile, armorLine, "armour " + inQuotes(armor) + " is not in " + constants::ArmorPath);
        }
    } else {
        add(statFile, "no enemy " + inQuotes(battlenames::Enemy) + ", which the battle set-up needs");
    }
    checkMoveList(folder + EnemyCatalog::SpellFile, spells, "spell", constants::SpellPath);
    checkMoveList(folder + EnemyCatalog::AttackFile, attacks, "attack", constants::AttackPath);
}

void DataCheck::checkMoveList(const std::string& file, const Entries& catalog, const std::string& kind,
                              const char* catalogFile)
{
    RecordReader names(pathOf(file), reporterFor(file));
    if (!names.isOpen()) {
        add(file, "cannot be read, so the enemy learns no " + kind);
        return;
    }
    while (names.nextRecord(EnemyCatalog::MoveListLayout)) {
        const std::string& name = names.word(0);
        checkLength(file, names.fieldLine(0), kind + " name", name);
        if (findEntry(catalog, name) == nullptr) {
            add(file, names.fieldLine(0), kind + " " + inQuotes(name) + " is not in " + catalogFile);
        }
    }
}

// Names longer than the format allows are kept whole by the game; the checker still flags them.
void DataCheck::checkLength(const std::string& file, int line, const std::string& what, const std::string& name)
{
    if (name.size() > RecordReader::NameLimit) {
        add(file, line,
            what + " " + inQuotes(name.substr(0, RecordReader::NameLimit) + "...") + " has " +
                std::to_string(name.size()) + " characters, more than " + std::to_string(RecordReader::NameLimit));
    }
}

RecordReader::ProblemHandler DataCheck::reporterFor(const std::string& file)
{
    return [this, file](int line, const std::string& message) { add(file, line, message); };
}

std::string DataCheck::pathOf(const std::string& file) const
{
    return (folder_ / file).string();
}

void DataCheck::add(const std::string& file, int line, const std::string& message)
{
    problems_.push_back(file + ":" + std::to_string(line) + ": " + message);
}

void DataCheck::add(const std::string& file, const std::string& message)
{
    problems_.push_back(file + ": " + message);
}
