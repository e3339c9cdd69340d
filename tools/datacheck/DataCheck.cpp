// The checks of the data folder, in the order the game reads its files.
#include "tools/datacheck/DataCheck.h"

#include "base/Constants.h"
#include "game/AttackCatalog.h"
#include "game/BattleNames.h"
#include "game/EnemyCatalog.h"
#include "game/ItemCatalog.h"
#include "game/SpellCatalog.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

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

// The text with every byte a terminal cannot show (control bytes: NUL, Ctrl-Z, ...) written as
// \xNN, and the backslash doubled so that an escape cannot be mistaken for the file's text.
std::string shown(std::string_view text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            out += Hex[byte >> 4];
            out += Hex[byte & 0xf];
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out += c;
        }
    }
    return out;
}

// Whether free text glued to an integer reads like the rest of a number written another way:
// a point ("120.0"), an exponent ("1e3") or a hexadecimal mark after a zero ("0x10").
bool continuesTheNumber(const std::string& number, const std::string& freeText)
{
    const auto digitAt = [&](std::size_t i) { return i < freeText.size() && freeText[i] >= '0' && freeText[i] <= '9'; };
    const char first = freeText.empty() ? '\0' : freeText[0];
    if (first == '.') {
        return true;
    }
    if (first == 'e' || first == 'E') {
        const bool sign = freeText.size() > 1 && (freeText[1] == '+' || freeText[1] == '-');
        return digitAt(sign ? 2 : 1);
    }
    return (first == 'x' || first == 'X') && !number.empty() && number.back() == '0';
}

// A real's text without an exponent mark that has no digits after it, which adds nothing to what
// the game reads ("1e+" is 1).
std::string mantissaOf(const std::string& real)
{
    return real.substr(0, real.size() - RecordReader::readReal(real).bareExponent);
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& parts)
{
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    }
    return text;
}

} // namespace

DataCheck::DataCheck(std::filesystem::path folder) : folder_(std::move(folder))
{
}

std::vector<std::string> DataCheck::run()
{
    problems_.clear();
    problemCount_ = 0;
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
        checkBareExponents(file, reader, layout);
        checkGlued(file, reader, layout);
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
        checkBareExponents(statFile, stats, EnemyCatalog::StatLayout);
        checkGlued(statFile, stats, EnemyCatalog::StatLayout);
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
    checkNul(file, line, what, name);
    if (name.size() > RecordReader::NameLimit) {
        add(file, line,
            what + " " + inQuotes(name.substr(0, RecordReader::NameLimit) + "...") + " has " +
                std::to_string(name.size()) + " characters, more than " + std::to_string(RecordReader::NameLimit));
    }
}

// The game keeps such a name whole, NUL included, so no name written in the game's code finds it.
void DataCheck::checkNul(const std::string& file, int line, const std::string& what, const std::string& name)
{
    if (name.find('\0') != std::string::npos) {
        add(file, line, what + " " + inQuotes(name) + " holds a NUL byte");
    }
}

// One warning for each run of characters that the game reads as several fields, or as a number
// and the start of the free text, saying what it read and how to write it plainly.
void DataCheck::checkGlued(const std::string& file, const RecordReader& reader,
                           std::span<const RecordReader::FieldFormat> layout)
{
    for (std::size_t first = 0; first < layout.size();) {
        std::size_t last = first;
        while (last + 1 < layout.size() && reader.gluedToPrevious(last + 1)) {
            ++last;
        }
        const bool endsRecord = last + 1 == layout.size();
        const std::string freeText = endsRecord ? reader.gluedFreeText() : std::string();
        if (last > first || !freeText.empty()) {
            std::string written;
            std::vector<std::string> parts;
            for (std::size_t field = first; field <= last; ++field) {
                written += reader.word(field);
                const RecordReader::FieldKind kind = layout[field].kind;
                parts.push_back(kind == RecordReader::FieldKind::Word   ? inQuotes(reader.word(field))
                                : kind == RecordReader::FieldKind::Real ? mantissaOf(reader.word(field))
                                                                        : reader.word(field));
            }
            std::string message = inQuotes(written + freeText) + " read as " + listed(parts);
            std::vector<std::string> blanks;
            if (last > first) {
                blanks.emplace_back(last - first == 1 ? "between two fields" : "between the fields");
            }
            std::string numberHint;
            if (!freeText.empty()) {
                message += " with " + inQuotes(freeText) + " as a comment";
                const bool integer = layout[last].kind == RecordReader::FieldKind::Integer;
                if (integer && continuesTheNumber(reader.word(last), freeText)) {
                    numberHint = "; write an integer in decimal digits alone";
                } else {
                    blanks.emplace_back("before a comment");
                }
            }
            if (!blanks.empty()) {
                message += "; put a blank " + listed(blanks);
            }
            warn(file, reader.fieldLine(first), message + numberHint);
        }
        first = last + 1;
    }
}

// One warning for each real written with an exponent mark but no exponent digits, which the game
// reads as the number before the mark.
void DataCheck::checkBareExponents(const std::string& file, const RecordReader& reader,
                                   std::span<const RecordReader::FieldFormat> layout)
{
    for (std::size_t field = 0; field < layout.size(); ++field) {
        if (layout[field].kind != RecordReader::FieldKind::Real) {
            continue;
        }
        const std::string& written = reader.word(field);
        const std::string mantissa = mantissaOf(written);
        if (mantissa.size() == written.size()) {
            continue;
        }
        const char mark = written[mantissa.size()];
        warn(file, reader.fieldLine(field),
             inQuotes(written) + " read as " + mantissa + ": its exponent has no digits; write " + mantissa + " or " +
                 mantissa + mark + "0");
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

bool DataCheck::foundProblems() const
{
    return problemCount_ > 0;
}

void DataCheck::add(const std::string& file, int line, const std::string& message)
{
    problems_.push_back(file + ":" + std::to_string(line) + ": " + shown(message));
    ++problemCount_;
}

void DataCheck::add(const std::string& file, const std::string& message)
{
    problems_.push_back(file + ": " + shown(message));
    ++problemCount_;
}

void DataCheck::warn(const std::string& file, int line, const std::string& message)
{
    problems_.push_back(file + ":" + std::to_string(line) + ": " + shown(message));
}
