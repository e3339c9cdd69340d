// DataCheck: reads a data folder the way the game does and lists every problem it finds.
#pragma once

#include "base/MessageText.h"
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
    static constexpr std::size_t ShownTokenLength = messagetext::ShownTokenLength;
    static constexpr std::size_t LineProblemLimit = 1000;  // problems with a line listed per file; the rest are counted

    explicit DataCheck(std::filesystem::path folder);

    // Checks every file the game reads; one "file:line: message" (or "file: message" for the
    // file as a whole) per problem or warning, file names relative to the folder. Empty when all
    // is well. Past LineProblemLimit lines in one file, one last line counts the rest.
    std::vector<std::string> run();

    // Whether the last run found a problem; warnings alone (text the game reads, but not as
    // plainly written) are none.
    bool foundProblems() const;

    // A token as messages show it: in quotes, and past ShownTokenLength characters cut short
    // with its length given.
    static std::string shown(const std::string& token);

private:
    // The line of each name's first record, which the game's lookups find.
    using Entries = std::unordered_map<std::string, int>;

    std::filesystem::path folder_;
    std::vector<std::string> problems_;  // problems and warnings, in the order found
    std::size_t problemCount_ = 0;       // of them, the problems
    // Per file, in the order of their first line: the problems and warnings with a line so far.
    struct LineCount {
        std::string file;
        std::size_t listed = 0;            // at most LineProblemLimit
        std::size_t unlistedProblems = 0;  // past the limit
        std::size_t unlistedWarnings = 0;
    };
    std::vector<LineCount> lineProblems_;

    void checkSprite();
    bool checkTextFile(const std::string& file, const std::string& consequence);
    Entries readCatalog(const std::string& file, std::span<const RecordReader::FieldFormat> layout, const std::string& kind);
    void checkNeeded(const Entries& catalog, const std::string& file, const std::string& kind, const char* name);
    void checkEnemy(const Entries& weapons, const Entries& armors, const Entries& spells, const Entries& attacks);
    void checkEnemyStats(RecordReader& stats, const std::string& statFile, const Entries& weapons, const Entries& armors);
    void checkMoveList(const std::string& file, const Entries& catalog, const std::string& kind, const char* catalogFile);
    void checkLength(const std::string& file, int line, const std::string& what, const std::string& name);
    void checkNul(const std::string& file, int line, const std::string& what, const std::string& name);
    void checkGlued(const std::string& file, const RecordReader& reader, std::span<const RecordReader::FieldFormat> layout);
    void checkReals(const std::string& file, const RecordReader& reader, std::span<const RecordReader::FieldFormat> layout);
    void checkCarriageReturn(const std::string& file, const RecordReader& reader);
    RecordReader::ProblemHandler reporterFor(const std::string& file);
    std::string pathOf(const std::string& file) const;
    void add(const std::string& file, int line, const std::string& message);
    void add(const std::string& file, const std::string& message);
    void warn(const std::string& file, int line, const std::string& message);
    void warn(const std::string& file, const std::string& message);
    void addLine(const std::string& file, int line, const std::string& message, bool problem);
};
