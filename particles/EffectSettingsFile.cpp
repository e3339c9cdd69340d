// Reading and writing effect settings files: the line syntax, the number and path rules, the
// ranges from the table of settings, and the hostile-file rules of every file the game reads.
#include "particles/EffectSettingsFile.h"

#include "base/Constants.h"
#include "base/FloatChars.h"
#include "base/MessageText.h"
#include "base/RegularFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

namespace {

using messagetext::escaped;
using messagetext::shown;

// Both lines start with '#', so wordsOf finds no words in them and parse skips them; a written
// file can be read back with its header in place.
constexpr const char* WrittenHeader =
    "# Effect settings: one a line, the effect's name, a point and the setting, then its values.\n"
    "# What is not named here keeps the game's preset.\n";

// '\r' counts as a blank because parse cuts lines at '\n' alone; with "\r\n" line ends it would
// otherwise stay glued to the last word and spoil a number or a path.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The blank-separated words of a line up to a word that starts with '#', the comment.
std::vector<std::string_view> wordsOf(std::string_view line)
{
    // The words are views into the line, so they hold only as long as the text behind them. No
    // word is ever empty, which the readers below rely on when they look at a word's first
    // character.
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (true) {
        while (at < line.size() && isBlank(line[at])) {
            ++at;
        }
        // '#' is tested only where a word would start: "a #b" gives one word, while "a#b" stays a
        // single word with the '#' in it.
        if (at == line.size() || line[at] == '#') {
            return words;
        }
        const std::size_t start = at;
        while (at < line.size() && !isBlank(line[at])) {
            ++at;
        }
        words.push_back(line.substr(start, at - start));
    }
}

std::size_t digitsAt(std::string_view text, std::size_t at)
{
    // A start equal to the text's size is allowed and counts 0 digits, so realLength can ask for
    // the digits after a point that ends the word.
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end])) {
        ++end;
    }
    return end - at;
}

// Characters of the whole number at the start of text: an optional sign and decimal digits; 0
// when there is none.
std::size_t integerLength(std::string_view text)
{
    // "+12" gives 3, "12ab" gives 2, and a lone "-" gives 0 because a sign without digits is no
    // number. The caller compares the length with the word's size to learn whether the whole word
    // was a number.
    const std::size_t sign = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    const std::size_t digits = digitsAt(text, sign);
    return digits == 0 ? 0 : sign + digits;
}

// Characters of the decimal real at the start of text: an optional sign, digits with an optional
// point (a digit on at least one side), an optional exponent with digits; 0 when there is none.
std::size_t realLength(std::string_view text)
{
    // The word is walked in order: sign, whole digits, point and fraction, exponent. "5." gives 2,
    // ".5" gives 2, "-1.5e3" gives 6 and "1.5mm" gives 3.
    std::size_t at = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    const std::size_t whole = digitsAt(text, at);
    at += whole;
    std::size_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        fraction = digitsAt(text, at + 1);
        if (whole == 0 && fraction == 0) {
            return 0;
        }
        at += 1 + fraction;
    } else if (whole == 0) {
        return 0;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t mark = at + 1;
        if (mark < text.size() && (text[mark] == '-' || text[mark] == '+')) {
            ++mark;
        }
        const std::size_t exponent = digitsAt(text, mark);
        // An 'e' without digits after it is not counted, nor is its sign: "2e+" gives 1, which
        // leaves "e+" as the rest and gets the word refused as a number glued to something.
        if (exponent > 0) {
            at = mark + exponent;
        }
    }
    return at;
}

std::string boundText(double bound)
{
    // "%g" keeps six significant digits, so a bound appears in messages in short form: 0.5 as
    // "0.5", a million as "1e+06". The text is for messages, not for the comparison.
    char text[32];
    std::snprintf(text, sizeof text, "%g", bound);
    return text;
}

// Why a word that does not read whole as a number is refused.
std::string notANumber(std::string_view word, std::size_t numberLength, bool whole)
{
    // The caller comes here only when numberLength differs from the word's size, so past this test
    // there is at least one character after the number and rest[0] can be read.
    if (numberLength == 0) {
        return shown(word) + " is not a number";
    }
    const std::string_view number = word.substr(0, numberLength);
    const std::string_view rest = word.substr(numberLength);
    // "0x10" starts with the complete number "0", so without this case it would be reported as a
    // number glued to "x10".
    const bool zero = number == "0" || number == "-0" || number == "+0";
    if (zero && (rest[0] == 'x' || rest[0] == 'X')) {
        return shown(word) + " is hexadecimal; numbers are written in decimal";
    }
    // For an integer setting "1.5" and "1e3" stop being a whole number after the "1", yet read
    // whole as reals; they get this message instead of the advice to put a blank after the "1".
    if (whole && realLength(word) == word.size()) {
        return shown(word) + " is not a whole number in digits alone";
    }
    return shown(word) + " is a number glued to what follows it; put a blank after " + shown(number);
}

// The value of one number of a setting, or why the word is refused.
std::optional<double> readNumber(std::string_view word, const SettingComponent& component, std::string& fault)
{
    const bool whole = component.kind == SettingKind::Integer;
    // The syntax is checked over the whole word first, so that the conversion below sees nothing
    // but a sign, digits and, for reals, a point and an exponent. Forms such as "inf" or "nan" are
    // refused here.
    const std::size_t length = whole ? integerLength(word) : realLength(word);
    if (length != word.size()) {
        fault = notANumber(word, length, whole);
        return std::nullopt;
    }
    // std::from_chars takes a leading '-' but not a '+', so the plus that the file syntax allows
    // is stepped over.
    const char* first = word.data() + (word[0] == '+' ? 1 : 0);
    const char* last = word.data() + word.size();
    const std::string range = boundText(component.min) + " to " + boundText(component.max);
    if (whole) {
        long long value = 0;
        const auto [end, error] = std::from_chars(first, last, value);
        // The error has to be tested along with the range: when the digits overflow a long long,
        // from_chars leaves value at 0, which could lie inside the range and be taken for the
        // number.
        if (error != std::errc() || end != last || static_cast<double>(value) < component.min ||
            static_cast<double>(value) > component.max) {
            fault = shown(word) + " is outside " + range;
            return std::nullopt;
        }
        return static_cast<double>(value);
    }
    float value = 0.0f;
    const auto [end, error] = floatchars::fromChars(first, last, value);
    // A word can be well formed and still not fit, as 1e39 does not in a float, so this refusal is
    // told apart from a value that converts but lies outside the bounds.
    if (error != std::errc() || end != last) {
        fault = shown(word) + " cannot be held as a float; it is outside " + range;
        return std::nullopt;
    }
    // Compared as floats, so that a bound written in the file reads as inside.
    if (value < static_cast<float>(component.min) || value > static_cast<float>(component.max)) {
        fault = shown(word) + " is outside " + range;
        return std::nullopt;
    }
    // The result is the float widened to double, not the decimal as typed: 0.1 comes back as about
    // 0.100000001. Casting it to float again, as numberText does, loses nothing.
    return static_cast<double>(value);
}

// Why a sprite path is refused, or nothing: a relative path inside the data folder, of plain
// letters, digits, '-', '_', '.' and '/', with no empty, "." or ".." folder.
std::optional<std::string> pathFault(std::string_view path, std::size_t limit)
{
    // Lengths are tested first, then the characters, then the folders. The path must not be empty,
    // since path[0] is read below; words from wordsOf meet that.
    if (path.size() > limit) {
        return shown(path) + " is longer than " + std::to_string(limit) + " characters";
    }
    // The set has no backslash and no colon, so a path with a drive letter or with backslashes
    // between folders is refused at that character.
    for (const char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '-' || c == '_' ||
                           c == '.' || c == '/';
        if (!plain) {
            return shown(path) + " holds " + shown(std::string_view(&c, 1), '\'') +
                   "; a sprite's path is letters, digits, '-', '_', '.' and '/'";
        }
    }
    if (path[0] == '/') {
        return shown(path) + " is not relative to the data folder";
    }
    std::size_t start = 0;
    // "<=" lets the loop see the empty part behind a trailing slash: for "a/" the second round has
    // start 2, equal to the size, and the path is refused. For "a/b" the parts are "a" and "b",
    // then start becomes 4 and the loop ends.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty()) {
            return shown(path) + " has an empty folder name";
        }
        if (part == "." || part == "..") {
            return shown(path) + " holds " + shown(part) + "; a sprite's path goes straight down the data folder";
        }
        start = end + 1;
    }
    return std::nullopt;
}

// Why the sprite does not load from the working directory, or nothing.
std::optional<std::string> spriteFault(const std::string& path)
{
    // The image is loaded in full just to learn whether it can be, and then dropped; applyTo loads
    // it again when the settings are given to the effects.
    TgaImage probe;
    switch (loadTgaExplained(probe, path.c_str())) {
    case TgaRefusal::None: return std::nullopt;
    case TgaRefusal::Missing: return shown(path) + " is not in the data folder";
    case TgaRefusal::NotRegularFile: return shown(path) + " is not a regular file";
    case TgaRefusal::OutOfMemory: return "there is not enough memory to load " + shown(path);
    default:
        return shown(path) + " is not a sprite the game loads (an uncompressed 24- or 32-bit TGA; datacheck tells why)";
    }
}

std::string listOf(std::span<const std::string_view> names)
{
    std::string text;
    for (const std::string_view name : names) {
        text += (text.empty() ? "" : ", ") + std::string(name);
    }
    return text;
}

std::string settingNames()
{
    std::string text;
    for (const EffectSetting& row : EffectSettingTable) {
        text += (text.empty() ? "" : ", ") + std::string(row.name);
    }
    return text;
}

std::string componentLabels(const EffectSetting& row)
{
    std::string text;
    for (std::size_t i = 0; i < row.count; ++i) {
        text += (i == 0 ? "" : " ") + std::string(row.components[i].label);
    }
    return text;
}

// Reads one line of words into entry, or returns why it cannot be read.
class LineReader {
public:
    // The reader keeps a view of the names and a reference to the caller's vector, so both must
    // outlive it. The vector needs one slot for each pair of effect and setting before the first
    // read.
    LineReader(std::span<const std::string_view> names, std::vector<int>& firstLines)
        : names_(names), firstLines_(firstLines)
    {
    }

    // The words must not be empty. The checks run from the name to the values, and the first one
    // that fails gives the message. On failure the entry may be partly filled, so the caller has
    // to discard it.
    std::optional<std::string> read(std::span<const std::string_view> words, int line,
                                    EffectSettingsFile::Entry& entry) const
    {
        const std::string_view key = words[0];
        // The key is cut at its first point: "a.b.c" asks for setting "b.c" of effect "a".
        const std::size_t point = key.find('.');
        if (point == std::string_view::npos) {
            return shown(key) + " does not name an effect's setting; write the effect, a point and the setting, "
                                "then its values";
        }
        const std::string_view effect = key.substr(0, point);
        const std::string_view setting = key.substr(point + 1);
        entry.effect = indexOf(effect);
        if (entry.effect == names_.size()) {
            return "no effect is named " + shown(effect) + "; the effects are " + listOf(names_);
        }
        entry.setting = settingOf(setting);
        if (entry.setting == EffectSettingTable.size()) {
            return std::string(effect) + " has no setting " + shown(setting) + "; the settings are " + settingNames();
        }
        const EffectSetting& row = EffectSettingTable[entry.setting];
        const std::string name = std::string(effect) + "." + row.name;
        // The slots run effect by effect: with ten settings in the table, setting 3 of effect 2
        // would have slot 23. The reference lets the end of the method mark the slot. As 0 means
        // unset, line numbers must start at 1 or above.
        int& first = firstLines_[entry.effect * EffectSettingTable.size() + entry.setting];
        if (first != 0) {
            return name + " is set again; line " + std::to_string(first) + " set it first";
        }
        const std::span<const std::string_view> values = words.subspan(1);
        // The smaller count keeps surplus values from indexing past the row's components. Values
        // that are there are checked before their number is, so a bad value is reported ahead of a
        // missing or surplus one.
        for (std::size_t i = 0; i < std::min(values.size(), row.count); ++i) {
            const SettingComponent& component = row.components[i];
            if (component.kind == SettingKind::Path) {
                // For a path component max is not a value bound but the greatest number of
                // characters.
                if (auto fault = pathFault(values[i], static_cast<std::size_t>(component.max))) {
                    return name + ": " + *fault;
                }
                // The path is copied because the word is a view into the text, which the entry may
                // outlive.
                entry.value.path = std::string(values[i]);
                continue;
            }
            std::string fault;
            const std::optional<double> number = readNumber(values[i], component, fault);
            if (!number) {
                return name + ": " + (row.count > 1 ? std::string(component.label) + " " : std::string()) + fault +
                       " (" + row.unit + ")";
            }
            entry.value.numbers[i] = *number;
        }
        // With three components and the values "1 2", both numbers are read and the line is then
        // refused here as taking 3 numbers, not 2.
        if (values.size() != row.count) {
            const bool path = row.components[0].kind == SettingKind::Path;
            return name + " takes " + (path ? std::string("one file name") : numbersTaken(row)) + ", not " +
                   std::to_string(values.size());
        }
        // The sprite is loaded last, after the path's form and the count have passed, so lines
        // refused for those reasons cost no file access and the path is known to be filled.
        if (row.components[0].kind == SettingKind::Path) {
            if (auto fault = spriteFault(entry.value.path)) {
                return name + ": " + *fault;
            }
        }
        // The slot is marked only once the line has passed every check. A refused line therefore
        // does not make a later, correct line for the same setting count as a repeat.
        first = line;
        return std::nullopt;
    }

private:
    std::span<const std::string_view> names_;
    std::vector<int>& firstLines_;  // per effect and setting, the line that set it; 0 = none yet

    std::size_t indexOf(std::string_view effect) const
    {
        // An unknown name gives names_.size(), one past the last index, which read tests before
        // using it. The match is exact, upper and lower case included.
        std::size_t index = 0;
        while (index < names_.size() && names_[index] != effect) {
            ++index;
        }
        return index;
    }

    static std::size_t settingOf(std::string_view setting)
    {
        // An unknown setting gives the table's size, by the same convention as indexOf.
        std::size_t row = 0;
        while (row < EffectSettingTable.size() && EffectSettingTable[row].name != setting) {
            ++row;
        }
        return row;
    }

    static std::string numbersTaken(const EffectSetting& row)
    {
        return row.count == 1 ? std::string("one number")
                              : std::to_string(row.count) + " numbers (" + componentLabels(row) + ")";
    }
};

std::string numberText(const SettingComponent& component, double number)
{
    // Integer settings are written in digits alone because integerLength accepts no point or
    // exponent when the file is read back.
    if (component.kind == SettingKind::Integer) {
        return std::to_string(static_cast<long long>(number));
    }
    return EffectSettingsFile::realText(static_cast<float>(number));
}

std::string settingLine(std::string_view effect, std::size_t row, const SettingValue& value)
{
    // The line has the form LineReader::read takes: effect, point, setting, then one blank before
    // each value in the order of the row's components.
    const EffectSetting& setting = EffectSettingTable[row];
    std::string line = std::string(effect) + "." + setting.name;
    for (std::size_t i = 0; i < setting.count; ++i) {
        const SettingComponent& component = setting.components[i];
        line += " " + (component.kind == SettingKind::Path ? value.path : numberText(component, value.numbers[i]));
    }
    return line + "\n";
}

std::string written(std::span<const std::string_view> names, std::span<const EffectSettingValues> values,
                    std::span<const EffectSettingValues> presets)
{
    // Shared by writeEvery and writeChanged, which differ only in the presets they pass. Names,
    // values and presets are matched by index, and effects beyond the shorter of names and values
    // are not written.
    std::string text = WrittenHeader;
    for (std::size_t effect = 0; effect < names.size() && effect < values.size(); ++effect) {
        std::string lines;
        for (std::size_t row = 0; row < EffectSettingTable.size(); ++row) {
            // An effect without a preset counts as changed in every row. The size test must come
            // first, as it keeps presets[effect] from being read past its end.
            const bool changed = effect >= presets.size() || values[effect][row] != presets[effect][row];
            if (changed) {
                lines += settingLine(names[effect], row, values[effect][row]);
            }
        }
        // The lines are gathered per effect so that the blank line between groups is written only
        // for an effect that has something to say.
        if (!lines.empty()) {
            text += "\n" + lines;
        }
    }
    return text;
}

} // namespace

EffectSettingsFile EffectSettingsFile::read(const std::string& path, std::span<const std::string_view> effectNames)
{
    const std::string named = "'" + path + "'";  // the path the user gave, whole
    const BoundedRead file = readBounded(path.c_str(), constants::EffectSettingsLimit);
    EffectSettingsFile result;
    // Each refusal returns a result with one problem and no entries, in the same shape parse uses,
    // so a file that cannot be read and one with bad lines are reported alike.
    const auto refuse = [&](const std::string& message) {
        result.problems.push_back(escaped(message));
        return result;
    };
    // The status is settled before the other fields are looked at: failed and beyondLimit concern
    // the reading of a file that did open.
    switch (file.status) {
    case RegularFile::Status::Open: break;
    case RegularFile::Status::Missing: return refuse("cannot read the effect settings " + named + ": there is no such file");
    case RegularFile::Status::NotRegular:
        return refuse("cannot read the effect settings " + named + ": it is not a regular file (a folder, pipe or device)");
    case RegularFile::Status::Unreadable:
        return refuse("cannot read the effect settings " + named + ": the system would not open it");
    }
    if (file.failed) {
        return refuse("cannot read the effect settings " + named + ": a read failed, or there was no memory to hold it");
    }
    if (file.beyondLimit) {
        return refuse(path + ": the effect settings file is larger than " +
                      std::to_string(constants::EffectSettingsLimit / 1024) +
                      " KiB, far more than every setting of every effect takes; it is not read");
    }
    return parse(path, file.bytes, effectNames);
}

EffectSettingsFile EffectSettingsFile::parse(std::string_view fileName, std::string_view text,
                                             std::span<const std::string_view> effectNames, int firstLine)
{
    // A refused line does not stop the reading, so one pass reports the problems of many lines.
    // Entries from good lines are kept beside the problems; having entries does not mean the whole
    // text was accepted.
    EffectSettingsFile result;
    std::vector<int> firstLines(effectNames.size() * EffectSettingTable.size(), 0);
    const LineReader reader(effectNames, firstLines);
    // One less than the first number, because the loop counts up before it uses the line. Blank
    // and comment lines are counted too, which keeps the numbers in step with the text.
    int line = firstLine - 1;
    std::size_t unlisted = 0;  // problems past the limit
    std::size_t start = 0;
    while (start < text.size()) {
        ++line;
        // A last line without '\n' makes find return npos, which is cut down to the text's size. A
        // '\n' at the very end starts no further line, since start then equals the size.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::vector<std::string_view> words = wordsOf(text.substr(start, end - start));
        start = end + 1;
        if (words.empty()) {
            continue;
        }
        Entry entry;
        entry.line = line;
        if (auto problem = reader.read(words, line, entry)) {
            // The list holds at most the limit plus the one closing message that counts the rest,
            // however many lines are bad.
            if (result.problems.size() < constants::EffectSettingsProblemLimit) {
                result.problems.push_back(escaped(std::string(fileName) + ":" + std::to_string(line) + ": " + *problem));
            } else {
                ++unlisted;
            }
            continue;
        }
        result.entries.push_back(std::move(entry));
    }
    if (unlisted > 0) {
        result.problems.push_back(escaped(std::string(fileName) + ": " + std::to_string(unlisted) +
                                          " more lines with a problem are not listed"));
    }
    return result;
}

EffectSettingValues EffectSettingsFile::valuesFor(std::size_t effect, EffectSettingValues base) const
{
    // base is the method's own copy, and settings without an entry keep its value. Entries made by
    // parse hold each pair of effect and setting at most once, so their order does not matter
    // here.
    for (const Entry& entry : entries) {
        if (entry.effect == effect) {
            base[entry.setting] = entry.value;
        }
    }
    return base;
}

std::vector<std::string> EffectSettingsFile::applyTo(std::span<Effect* const> effects) const
{
    // The sprites are loaded before anything is given, so that a sprite gone since the file was
    // read leaves every effect as it was.
    std::vector<std::pair<const Entry*, TgaImage>> sprites;
    // First of three passes: load all sprites, then write the other settings, then hand over the
    // images. An empty result means success; a failure here returns one message before any effect
    // is touched.
    for (const Entry& entry : entries) {
        if (EffectSettingTable[entry.setting].components[0].kind != SettingKind::Path) {
            continue;
        }
        TgaImage image;
        if (!loadTga(image, entry.value.path.c_str())) {
            return {escaped(shown(entry.value.path) + " no longer loads; no setting was changed")};
        }
        // The pointer refers to an element of entries, which this const method does not change, so
        // it stays valid until the last pass.
        sprites.emplace_back(&entry, std::move(image));
    }
    for (const Entry& entry : entries) {
        // Entries carry the index of the effect's name, so effects must be in the order of the
        // names given to parse. Entries beyond the end of effects are skipped.
        if (entry.effect < effects.size() &&
            EffectSettingTable[entry.setting].components[0].kind != SettingKind::Path) {
            EffectSettingTable[entry.setting].write(*effects[entry.effect], entry.value);
        }
    }
    for (auto& [entry, image] : sprites) {
        if (entry->effect < effects.size()) {
            // The image loaded in the first pass is moved in rather than read again, so nothing
            // can fail to load at this point. The file name is set with it to keep the two in
            // agreement.
            effects[entry->effect]->emitter.image = std::move(image);
            effects[entry->effect]->emitter.spriteFile = entry->value.path;
        }
    }
    return {};
}

std::string EffectSettingsFile::writeEvery(std::span<const std::string_view> effectNames,
                                           std::span<const EffectSettingValues> values)
{
    // With no presets, written treats each setting as changed and so writes them all.
    return written(effectNames, values, {});
}

std::string EffectSettingsFile::writeChanged(std::span<const std::string_view> effectNames,
                                             std::span<const EffectSettingValues> values,
                                             std::span<const EffectSettingValues> presets)
{
    // presets must be in the same order as values, as the two are compared index by index.
    return written(effectNames, values, presets);
}

std::string EffectSettingsFile::realText(float value)
{
    // The fewest significant digits that read back to the same bits (nine always do), but at least
    // the digits of the whole part below a billion, so that 200 is not written 2e+02.
    const double exact = static_cast<double>(value);
    char text[48] = "";
    // Counts the digits before the point, without the sign: 200 gives 3 and 0.5 gives 1. From a
    // billion up it is 0, so such values may take the exponent form.
    const int whole = std::fabs(exact) < 1e9 ? std::snprintf(text, sizeof text, "%.0f", std::fabs(exact)) : 0;
    for (int digits = 1; digits <= 9; ++digits) {
        // For 200 the first round already asks for three digits and gives "200"; for 0.1 one digit
        // is enough; 1e10 comes out as "1e+10". If no round breaks off, the nine-digit text
        // stands.
        const int length = std::snprintf(text, sizeof text, "%.*g", std::max(digits, whole), exact);
        float back = 0.0f;
        const auto [end, error] = floatchars::fromChars(text, text + length, back);
        // Comparing bytes tells -0 from 0, which == would call equal, so the sign of a zero is
        // kept.
        if (error == std::errc() && std::memcmp(&back, &value, sizeof value) == 0) {
            break;
        }
    }
    return text;
}
