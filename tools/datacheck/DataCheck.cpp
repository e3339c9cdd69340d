// The checks of the data folder, in the order the game reads its files: the sprite while the
// effects are built, then the catalogs and the enemy during the battle set-up.
#include "tools/datacheck/DataCheck.h"

#include "base/Constants.h"
#include "base/MessageText.h"
#include "base/RegularFile.h"
#include "game/AttackCatalog.h"
#include "game/BattleNames.h"
#include "game/EnemyCatalog.h"
#include "game/ItemCatalog.h"
#include "game/SpellCatalog.h"
#include "particles/TgaImage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t MaxHpField = 6;  // of the stat record
constexpr std::size_t MaxApField = 7;
constexpr std::size_t TgaHeaderLength = 18;  // bytes

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

using messagetext::escaped;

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

// What stands in the place of a file that is not a regular file, or why it is unreadable.
std::string unreadable(const std::filesystem::path& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    switch (status.type()) {
    case fs::file_type::not_found: return "is missing";
    case fs::file_type::directory: return "is a folder, not a file";
    case fs::file_type::fifo: return "is a named pipe (FIFO), not a regular file";
    case fs::file_type::block:
    case fs::file_type::character: return "is a device, not a regular file";
    case fs::file_type::socket: return "is a socket, not a regular file";
    case fs::file_type::regular: return "cannot be opened";
    default: return error ? "cannot be read: " + error.message() : "is not a regular file";
    }
}

// Whether a real's text holds a digit other than 0 before its exponent mark.
bool writtenNonZero(const std::string& real)
{
    for (const char c : real) {
        if (c == 'e' || c == 'E') {
            return false;
        }
        if (c >= '1' && c <= '9') {
            return true;
        }
    }
    return false;
}

// Why the loader refused the sprite, with the numbers of its header where they help.
std::string refusalText(TgaRefusal why, const std::string& header, std::uint64_t fileBytes)
{
    const auto byte = [&header](std::size_t at) { return at < header.size() ? static_cast<unsigned char>(header[at]) : 0u; };
    const unsigned width = byte(12) + 256u * byte(13);
    const unsigned height = byte(14) + 256u * byte(15);
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    switch (why) {
    case TgaRefusal::ShortHeader:
        return "the file ends inside the " + std::to_string(TgaHeaderLength) + "-byte header (" +
               std::to_string(fileBytes) + " bytes)";
    case TgaRefusal::ImageId: return "it carries an image ID field; only files without one are read";
    case TgaRefusal::ColourMap: return "it has a colour map; only true-colour files without one are read";
    case TgaRefusal::ImageType:
        return "image type " + std::to_string(byte(2)) +
               " is not 2, uncompressed true-colour (run-length encoded and grey files are not read)";
    case TgaRefusal::Origin: return "its x or y origin is not 0";
    case TgaRefusal::SizeCap:
        return size + " pixels is past the " + std::to_string(constants::SpriteSideLimit) + " pixels a side the game loads";
    case TgaRefusal::ZeroSize: return "its size is " + size + " pixels";
    case TgaRefusal::BitDepth: return "it has " + std::to_string(byte(16)) + " bits per pixel; only 24 or 32 are read";
    case TgaRefusal::TruncatedPixels: {
        const std::uint64_t needed = std::uint64_t{width} * height * (byte(16) / 8u);
        const std::uint64_t there = fileBytes > TgaHeaderLength ? fileBytes - TgaHeaderLength : 0;
        return "the pixel data is cut short: " + size + " pixels need " + std::to_string(needed) + " bytes, the file holds " +
               std::to_string(there);
    }
    case TgaRefusal::OutOfMemory: return "there is no memory for its " + size + " pixels";
    case TgaRefusal::Missing:
    case TgaRefusal::NotRegularFile:
    case TgaRefusal::None: break;
    }
    return "it is not a picture the game reads";
}

// The message with every quoted token longer than ShownTokenLength shortened; tokens hold no
// white space, so each one is a single word of the message.
std::string withLongTokensShortened(const std::string& message)
{
    std::string result;
    std::size_t start = 0;
    while (start <= message.size()) {
        std::size_t end = message.find(' ', start);
        if (end == std::string::npos) {
            end = message.size();
        }
        const std::string word = message.substr(start, end - start);
        const bool quotedWord = word.size() >= 2 && word.front() == '"' && word.back() == '"';
        if (quotedWord && word.size() - 2 > DataCheck::ShownTokenLength) {
            result += DataCheck::shown(word.substr(1, word.size() - 2));
        } else {
            result += word;
        }
        if (end < message.size()) {
            result += ' ';
        }
        start = end + 1;
    }
    return result;
}

} // namespace

DataCheck::DataCheck(std::filesystem::path folder) : folder_(std::move(folder))
{
}

std::string DataCheck::shown(const std::string& token)
{
    return messagetext::shown(token);
}

std::vector<std::string> DataCheck::run()
{
    problems_.clear();
    problemCount_ = 0;
    lineProblems_.clear();
    checkSprite();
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
    // The problems among the unlisted lines were counted when they were found.
    for (const LineCount& count : lineProblems_) {
        std::vector<std::string> unlisted;
        if (count.unlistedProblems > 0) {
            unlisted.push_back(std::to_string(count.unlistedProblems) + " more problems");
        }
        if (count.unlistedWarnings > 0) {
            unlisted.push_back(std::to_string(count.unlistedWarnings) + (unlisted.empty() ? " more" : "") + " warnings");
        }
        if (!unlisted.empty()) {
            warn(count.file, listed(unlisted) + " like those above, not listed");
        }
    }
    return problems_;
}

// The sprite through the game's own loader, then the header bytes again for the numbers.
void DataCheck::checkSprite()
{
    const std::string file = constants::FlarePath;
    const std::string path = pathOf(file);
    TgaImage image;
    const TgaRefusal why = loadTgaExplained(image, path.c_str());
    if (why == TgaRefusal::Missing || why == TgaRefusal::NotRegularFile) {
        add(file, unreadable(path) + ", so the particles are drawn without their sprite");
        return;
    }
    if (why != TgaRefusal::None) {
        const BoundedRead header = readBounded(path.c_str(), TgaHeaderLength);
        std::error_code error;
        const std::uintmax_t bytes = std::filesystem::file_size(path, error);
        add(file, "refused: " + refusalText(why, header.bytes, error ? 0 : bytes) +
                      "; the particles are drawn without their sprite");
        return;
    }
    if (image.width > LargeSpriteSide || image.height > LargeSpriteSide) {
        warn(file, std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels is larger than " +
                       std::to_string(LargeSpriteSide) + " a side; every frame uploads it once per effect");
    }
}

// The problems of the file as a whole; false when the game cannot read it at all.
bool DataCheck::checkTextFile(const std::string& file, const std::string& consequence)
{
    const std::string path = pathOf(file);
    const BoundedRead read = readBounded(path.c_str(), constants::DataFileLimit);
    if (read.status != RegularFile::Status::Open) {
        add(file, unreadable(path) + ", so " + consequence);
        return false;
    }
    if (read.failed) {
        add(file, "cannot be read to its end, so " + consequence);
        return false;
    }
    if (read.beyondLimit) {
        std::error_code error;
        const std::uintmax_t bytes = std::filesystem::file_size(path, error);
        add(file, "is too large" + (error ? std::string() : " (" + std::to_string(bytes) + " bytes)") +
                      ": the game reads only its first " + std::to_string(constants::DataFileLimit) +
                      " bytes, up to the last line break among them");
    }
    return true;
}

// The names of the file's records as the catalog would keep them, reporting what it would skip,
// over-long names and repeated names.
DataCheck::Entries DataCheck::readCatalog(const std::string& file, std::span<const RecordReader::FieldFormat> layout,
                                          const std::string& kind)
{
    Entries entries;
    if (!checkTextFile(file, "no " + kind + " is loaded")) {
        return entries;
    }
    RecordReader reader(pathOf(file), reporterFor(file));
    while (reader.nextRecord(layout)) {
        const std::string& name = reader.word(0);
        const int line = reader.fieldLine(0);
        checkLength(file, line, "name", name);
        checkReals(file, reader, layout);
        checkGlued(file, reader, layout);
        checkCarriageReturn(file, reader);
        const auto [first, added] = entries.try_emplace(name, line);
        if (!added) {
            add(file, line,
                "duplicate " + kind + " " + shown(name) + "; the one on line " + std::to_string(first->second) + " is used");
        }
    }
    return entries;
}

void DataCheck::checkNeeded(const Entries& catalog, const std::string& file, const std::string& kind, const char* name)
{
    if (!catalog.contains(name)) {
        add(file, "no " + kind + " " + quoted(name) + ", which the battle set-up needs");
    }
}

void DataCheck::checkEnemy(const Entries& weapons, const Entries& armors, const Entries& spells, const Entries& attacks)
{
    const std::string folder = std::string(constants::EnemyRoot) + EnemyCatalog::LoadedEnemy;
    const std::string statFile = folder + EnemyCatalog::StatFile;
    if (checkTextFile(statFile, "no enemy is loaded")) {
        RecordReader stats(pathOf(statFile), reporterFor(statFile));
        if (stats.onlyRecord(EnemyCatalog::StatLayout)) {
            checkEnemyStats(stats, statFile, weapons, armors);
        } else {
            add(statFile, "no enemy " + quoted(battlenames::Enemy) + ", which the battle set-up needs");
        }
    } else {
        add(statFile, "no enemy " + quoted(battlenames::Enemy) + ", which the battle set-up needs");
    }
    checkMoveList(folder + EnemyCatalog::SpellFile, spells, "spell", constants::SpellPath);
    checkMoveList(folder + EnemyCatalog::AttackFile, attacks, "attack", constants::AttackPath);
}

void DataCheck::checkEnemyStats(RecordReader& stats, const std::string& statFile, const Entries& weapons,
                                const Entries& armors)
{
    checkReals(statFile, stats, EnemyCatalog::StatLayout);
    checkGlued(statFile, stats, EnemyCatalog::StatLayout);
    const std::string& name = stats.word(0);
    checkLength(statFile, stats.fieldLine(0), "enemy name", name);
    if (name != battlenames::Enemy) {
        add(statFile, stats.fieldLine(0),
            "the enemy is named " + shown(name) + "; the battle set-up needs " + quoted(battlenames::Enemy));
    }
    for (const std::size_t field : {MaxHpField, MaxApField}) {
        if (stats.integer(field) < 0) {
            add(statFile, stats.fieldLine(field),
                std::string(EnemyCatalog::StatLayout[field].label) + " is " + std::to_string(stats.integer(field)) +
                    ", below 0; the enemy starts the battle with it");
        }
    }
    const std::string& weapon = stats.word(EnemyCatalog::WeaponField);
    const int weaponLine = stats.fieldLine(EnemyCatalog::WeaponField);
    checkLength(statFile, weaponLine, "weapon name", weapon);
    if (!weapons.contains(weapon)) {
        add(statFile, weaponLine, "weapon " + shown(weapon) + " is not in " + constants::WeaponPath);
    }
    const std::string& armor = stats.word(EnemyCatalog::ArmorField);
    const int armorLine = stats.fieldLine(EnemyCatalog::ArmorField);
    checkLength(statFile, armorLine, "armour name", armor);
    if (!armors.contains(armor)) {
        add(statFile, armorLine, "armour " + shown(armor) + " is not in " + constants::ArmorPath);
    }
    // The game reads one record and closes the file; a second one is a mistake worth seeing.
    // A reader of its own keeps the problems of what follows the first record out of the report.
    RecordReader rest(pathOf(statFile));
    if (rest.onlyRecord(EnemyCatalog::StatLayout) && rest.nextRecord(EnemyCatalog::StatLayout)) {
        add(statFile, rest.fieldLine(0),
            "a second enemy record, " + shown(rest.word(0)) + ", which the game ignores: it reads only the first");
    }
}

void DataCheck::checkMoveList(const std::string& file, const Entries& catalog, const std::string& kind,
                              const char* catalogFile)
{
    if (!checkTextFile(file, "the enemy learns no " + kind)) {
        return;
    }
    struct Listed {
        int line = 0;
        bool reported = false;
    };
    std::unordered_map<std::string, Listed> listed;
    RecordReader names(pathOf(file), reporterFor(file));
    while (names.nextRecord(EnemyCatalog::MoveListLayout)) {
        const std::string& name = names.word(0);
        const int line = names.fieldLine(0);
        checkLength(file, line, kind + " name", name);
        checkCarriageReturn(file, names);
        if (!catalog.contains(name)) {
            add(file, line, kind + " " + shown(name) + " is not in " + catalogFile);
        }
        const auto [first, added] = listed.try_emplace(name, Listed{line});
        if (!added && !first->second.reported) {
            first->second.reported = true;
            add(file, line,
                kind + " " + shown(name) + " is listed again (first on line " + std::to_string(first->second.line) +
                    "); the enemy learns it once per listing");
        }
    }
}

// Names longer than the format allows are kept whole by the game; the checker still flags them.
void DataCheck::checkLength(const std::string& file, int line, const std::string& what, const std::string& name)
{
    checkNul(file, line, what, name);
    if (name.size() > RecordReader::NameLimit) {
        add(file, line, what + " " + shown(name) + " is longer than " + std::to_string(RecordReader::NameLimit) + " characters");
    }
}

// The game keeps such a name whole, NUL included, so no name written in the game's code finds it.
void DataCheck::checkNul(const std::string& file, int line, const std::string& what, const std::string& name)
{
    if (name.find('\0') != std::string::npos) {
        add(file, line, what + " " + shown(name) + " holds a NUL byte");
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
                parts.push_back(kind == RecordReader::FieldKind::Word   ? quoted(reader.word(field))
                                : kind == RecordReader::FieldKind::Real ? mantissaOf(reader.word(field))
                                                                        : reader.word(field));
            }
            std::string message = quoted(written + freeText) + " read as " + listed(parts);
            std::vector<std::string> blanks;
            if (last > first) {
                blanks.emplace_back(last - first == 1 ? "between two fields" : "between the fields");
            }
            std::string numberHint;
            if (!freeText.empty()) {
                message += " with " + quoted(freeText) + " as a comment";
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
// reads as the number before the mark, and for each real written non-zero that is too small for a
// float, which the game reads as 0.
void DataCheck::checkReals(const std::string& file, const RecordReader& reader,
                           std::span<const RecordReader::FieldFormat> layout)
{
    for (std::size_t field = 0; field < layout.size(); ++field) {
        if (layout[field].kind != RecordReader::FieldKind::Real) {
            continue;
        }
        const std::string& written = reader.word(field);
        if (reader.real(field) == 0.0f && writtenNonZero(written)) {
            warn(file, reader.fieldLine(field),
                 shown(written) + " is too small for a float and reads as 0; write 0 if that is meant");
        }
        const std::string mantissa = mantissaOf(written);
        if (mantissa.size() == written.size()) {
            continue;
        }
        const char mark = written[mantissa.size()];
        warn(file, reader.fieldLine(field),
             quoted(written) + " read as " + mantissa + ": its exponent has no digits; write " + mantissa + " or " +
                 mantissa + mark + "0");
    }
}

// The game reads CR as white space, so text after a CR that breaks no line is skipped with the
// free text of the record before it, though most editors show it as a line of its own.
void DataCheck::checkCarriageReturn(const std::string& file, const RecordReader& reader)
{
    const std::string_view freeText = reader.freeText();
    const std::size_t mark = freeText.find('\r');
    if (mark == std::string_view::npos) {
        return;
    }
    static constexpr std::string_view White = " \t\v\f\r";
    const std::size_t start = freeText.find_first_not_of(White, mark);
    if (start == std::string_view::npos) {
        return;
    }
    const std::size_t end = std::min(freeText.find_first_of(White, start), freeText.size());
    add(file, reader.fieldLine(0),
        shown(std::string(freeText.substr(start, end - start))) + " follows a CR alone, which the game does not read "
        "as a line break: it is skipped with the text after record " + shown(reader.word(0)) +
        "; save the file with LF or CR LF line breaks");
}

RecordReader::ProblemHandler DataCheck::reporterFor(const std::string& file)
{
    return [this, file](int line, const std::string& message) { add(file, line, withLongTokensShortened(message)); };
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
    addLine(file, line, message, true);
    ++problemCount_;
}

// A file of millions of broken lines would bury the rest of the report: past the limit its
// problems and warnings are only counted.
void DataCheck::addLine(const std::string& file, int line, const std::string& message, bool problem)
{
    auto counted = std::find_if(lineProblems_.begin(), lineProblems_.end(),
                                [&file](const LineCount& entry) { return entry.file == file; });
    if (counted == lineProblems_.end()) {
        counted = lineProblems_.insert(counted, {file});
    }
    if (++counted->listed <= LineProblemLimit) {
        problems_.push_back(file + ":" + std::to_string(line) + ": " + escaped(message));
    } else {
        --counted->listed;
        ++(problem ? counted->unlistedProblems : counted->unlistedWarnings);
    }
}

void DataCheck::add(const std::string& file, const std::string& message)
{
    problems_.push_back(file + ": " + escaped(message));
    ++problemCount_;
}

void DataCheck::warn(const std::string& file, int line, const std::string& message)
{
    addLine(file, line, message, false);
}

void DataCheck::warn(const std::string& file, const std::string& message)
{
    problems_.push_back(file + ": " + escaped(message));
}
