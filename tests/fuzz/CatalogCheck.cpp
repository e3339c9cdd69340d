// The three catalog loaders with arbitrary file content. Whatever the bytes, every record read
// must be a plausible one (finite reals, and a name that ends one of the file's tokens, in file
// order, with a later token for its numbers), the lookup must give the first record of each
// name, and reading the same file twice must give the same records twice.
#include "tests/fuzz/LoaderCheck.h"
#include "tests/support/ScratchFolder.h"
#include "tests/fuzz/TextTokens.h"

#include "game/AttackCatalog.h"
#include "game/ItemCatalog.h"
#include "game/SpellCatalog.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* RecordFile = "records.txt";

// A real with its exact bits, so that two records compare equal only when they are.
std::string exact(float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
    return text;
}

// A record's fields in file order, as text that compares equal only for equal records.
std::string fieldsOf(const Item& item)
{
    return item.name() + " " + exact(item.value1()) + " " + exact(item.value2()) + " " + std::to_string(item.value3);
}

std::string fieldsOf(const AttackMove& move)
{
    return move.name() + " " + exact(move.value1) + " " + exact(move.value2) + " " + std::to_string(move.value3());
}

std::string fieldsOf(const SpellMove& move)
{
    return move.name() + " " + exact(move.value1) + " " + exact(move.value2) + " " + std::to_string(move.value3()) +
           " " + std::to_string(move.value4);
}

// Whether both reals are numbers a float holds: the reader refuses what does not fit.
bool realsAreFinite(const Item& item)
{
    return std::isfinite(item.value1()) && std::isfinite(item.value2());
}

bool realsAreFinite(const Move& move)
{
    return std::isfinite(move.value1) && std::isfinite(move.value2);
}

// What is wrong with one list read from a file of those tokens, or empty. A name ends where
// white space (or the file) does, and starts after white space unless the free text before it
// ran past its limit: so each name ends a token, each later in the file than the one before,
// and the numbers after it need at least one more token (they may be glued into one).
template <class Record>
std::string checkRecords(const std::vector<std::unique_ptr<Record>>& records, const std::vector<std::string>& tokens)
{
    std::size_t next = 0;  // the first token the next name may end
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i] == nullptr) {
            return "record " + std::to_string(i) + " is null";
        }
        const std::string& name = records[i]->name();
        if (!TextTokens::isWord(name)) {
            return "record " + std::to_string(i) + " has a name that is no token: \"" + name + "\"";
        }
        while (next < tokens.size() && !TextTokens::endsWith(tokens[next], name)) {
            ++next;
        }
        if (next + 1 >= tokens.size()) {
            return "record " + std::to_string(i) + " is named \"" + name +
                   "\", which ends no token of the file after the names before it with a token left for its numbers";
        }
        ++next;
        if (!realsAreFinite(*records[i])) {
            return "record " + std::to_string(i) + " (" + fieldsOf(*records[i]) + ") holds a real that is not finite";
        }
    }
    return {};
}

// The index of the first record named like records[index].
template <class Record>
std::size_t firstOfName(const std::vector<std::unique_ptr<Record>>& records, std::size_t index)
{
    for (std::size_t i = 0; i < index; ++i) {
        if (records[i]->name() == records[index]->name()) {
            return i;
        }
    }
    return index;
}

// What is wrong with the lookup over the records, or empty.
template <class Record, class Find>
std::string checkLookup(const std::vector<std::unique_ptr<Record>>& records, Find find)
{
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Record* expected = records[firstOfName(records, i)].get();
        if (find(records[i]->name()) != expected) {
            return "the lookup of \"" + records[i]->name() + "\" does not give the first record of that name";
        }
    }
    return {};
}

// What differs between two reads of the same file, or empty.
template <class Record>
std::string compareReads(const std::vector<std::unique_ptr<Record>>& first,
                         const std::vector<std::unique_ptr<Record>>& second, std::size_t offset)
{
    if (second.size() != offset + first.size()) {
        return "the second read gave " + std::to_string(second.size() - offset) + " records, the first " +
               std::to_string(first.size());
    }
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (fieldsOf(*first[i]) != fieldsOf(*second[offset + i])) {
            return "record " + std::to_string(i) + " reads as \"" + fieldsOf(*first[i]) + "\" once and as \"" +
                   fieldsOf(*second[offset + i]) + "\" the next time";
        }
    }
    return {};
}

// Moves the first count records out of the list, so that a list loaded twice can be split in two.
template <class Record>
std::vector<std::unique_ptr<Record>> takeFirst(std::vector<std::unique_ptr<Record>>& records, std::size_t count)
{
    std::vector<std::unique_ptr<Record>> head;
    for (std::size_t i = 0; i < count; ++i) {
        head.push_back(std::move(records[i]));
    }
    records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(count));
    return head;
}

// Loads the input twice into one list through load, then checks both halves.
template <class Record, class Load, class Find>
std::string checkTwiceLoaded(std::vector<std::unique_ptr<Record>>& list, std::span<const std::uint8_t> input, Load load,
                             Find find)
{
    if (!list.empty()) {
        return "the catalog was not empty before its first load";
    }
    load();
    const std::size_t once = list.size();
    std::string problem = checkRecords(list, TextTokens(input).tokens);
    if (problem.empty()) {
        problem = checkLookup(list, find);
    }
    if (!problem.empty()) {
        return problem;
    }
    load();
    std::vector<std::unique_ptr<Record>> first = takeFirst(list, once);
    return compareReads(first, list, 0);
}

} // namespace

std::string loaderchecks::checkItemCatalog(std::span<const std::uint8_t> input)
{
    if (!ScratchFolder::writeFile(RecordFile, input)) {
        return "could not write the input file";
    }
    // No item files in the working directory, so the catalog starts out empty.
    ItemCatalog catalog;
    std::string problem = checkTwiceLoaded(
        catalog.weapons, input, [&] { catalog.loadWeapons(RecordFile); },
        [&](const std::string& name) { return catalog.findWeapon(name); });
    if (!problem.empty()) {
        return "weapons: " + problem;
    }
    problem = checkTwiceLoaded(
        catalog.armors, input, [&] { catalog.loadArmors(RecordFile); },
        [&](const std::string& name) { return catalog.findArmor(name); });
    if (!problem.empty()) {
        return "armours: " + problem;
    }
    problem = compareReads(catalog.weapons, catalog.armors, 0);
    return problem.empty() ? problem : "weapons and armours from the same file: " + problem;
}

std::string loaderchecks::checkAttackCatalog(std::span<const std::uint8_t> input)
{
    if (!ScratchFolder::writeFile(RecordFile, input)) {
        return "could not write the input file";
    }
    AttackCatalog catalog;
    return checkTwiceLoaded(
        catalog.attacks, input, [&] { catalog.load(RecordFile); },
        [&](const std::string& name) { return catalog.find(name); });
}

std::string loaderchecks::checkSpellCatalog(std::span<const std::uint8_t> input)
{
    if (!ScratchFolder::writeFile(RecordFile, input)) {
        return "could not write the input file";
    }
    SpellCatalog catalog;
    return checkTwiceLoaded(
        catalog.spells, input, [&] { catalog.load(RecordFile); },
        [&](const std::string& name) { return catalog.find(name); });
}
