// DataCheck: reads a data folder the way the game does and lists every problem it finds.
#pragma once

#include "game/RecordReader.h"

#include <filesystem>
#include <span>
#include <string>
#include <vector>

class DataCheck {
public:
    explicit DataCheck(std::filesystem::path folder);

    // Checks every file the game reads; one "file:line: message" (or "file: message" for the
    // file as a whole) per problem or warning, file names relative to the folder. Empty when all
    // is well.
    std::vector<std::string> run();

    // Whether the last run found a problem; warnings alone (text the game reads, but not as
    // plainly written) are none.
    bool foundProblems() const;

private:
    // A record's name and the line it stands on.
    struct Entry {
        std::string name;
        int line = 0;
    };
    using Entries = std::vector<Entry>;

    std::filesystem::path folder_;
    std::vector<std::string> problems_;  // problems and warnings, in the order found
    std::size_t problemCount_ = 0;       // of them, the problems

    Entries readCatalog(const std::string& file, std::span<const RecordReader::FieldFormat> layout, const std::string& kind);
    void checkNeeded(const Entries& catalog, const std::string& file, const std::string& kind, const char* name);
    void checkEnemy(const Entries& weapons, const Entries& armors, const Entries& spells, const Entries& attacks);
    void checkMoveList(const std::string& file, const Entries& catalog, const std::string& kind, const char* catalogFile);
    void checkLength(const std::string& file, int line, const std::string& what, const std::string& name);
    void checkNul(const std::string& file, int line, const std::string& what, const std::string& name);
    void checkGlued(const std::string& file, const RecordReader& reader, std::span<const RecordReader::FieldFormat> layout);
    void checkBareExponents(const std::string& file, const RecordReader& reader,
                            std::span<const RecordReader::FieldFormat> layout);
    RecordReader::ProblemHandler reporterFor(const std::string& file);
    std::string pathOf(const std::string& file) const;
    void add(const std::string& file, int line, const std::string& message);
    void add(const std::string& file, const std::string& message);
    void warn(const std::string& file, int line, const std::string& message);
};
