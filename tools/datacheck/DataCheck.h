// DataCheck: reads a data folder the way the game does and lists every problem it finds.
#pragma once

#include "game/RecordReader.h"

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class DataCheck {
public:
    static constexpr unsigned LargeSpriteSide = 512;  // pixels; beyond it every frame's uploads cost
    static constexpr std::size_t ShownTokenLength = 60;  // characters of a longer token that a message shows
    static constexpr std::size_t LineProblemLimit = 1000;  // problems with a line listed per file; the rest are counted

    explicit DataCheck(std::filesystem::path folder);

    // Checks every file the game reads; one "file:line: message" (or "file: message" for the
    // file as a whole) per problem, file names relative to the folder. Empty when all is well.
    // Past LineProblemLimit problems with a line in one file, one last line counts the rest.
    std::vector<std::string> run();

    // A token as messages show it: in quotes, and past ShownTokenLength characters cut short
    // with its length given.
    static std::string shown(const std::string& token);

private:
    // The line of each name's first record, which the game's lookups find.
    using Entries = std::unordered_map<std::string, int>;

    std::filesystem::path folder_;
    std::vector<std::string> problems_;
    // Per file, in the order of their first problem: the problems with a line found so far.
    std::vector<std::pair<std::string, std::size_t>> lineProblems_;

    void checkSprite();
    bool checkTextFile(const std::string& file, const std::string& consequence);
    Entries readCatalog(const std::string& file, std::span<const RecordReader::FieldFormat> layout, const std::string& kind);
    void checkNeeded(const Entries& catalog, const std::string& file, const std::string& kind, const char* name);
    void checkEnemy(const Entries& weapons, const Entries& armors, const Entries& spells, const Entries& attacks);
    void checkEnemyStats(RecordReader& stats, const std::string& statFile, const Entries& weapons, const Entries& armors);
    void checkMoveList(const std::string& file, const Entries& catalog, const std::string& kind, const char* catalogFile);
    void checkLength(const std::string& file, int line, const std::string& what, const std::string& name);
    RecordReader::ProblemHandler reporterFor(const std::string& file);
    std::string pathOf(const std::string& file) const;
    void add(const std::string& file, int line, const std::string& message);
    void add(const std::string& file, const std::string& message);
};
