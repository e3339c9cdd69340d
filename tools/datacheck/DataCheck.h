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
    // file as a whole) per problem, file names relative to the folder. Empty when all is well.
    std::vector<std::string> run();

private:
    // A record's name and the line it stands on.
    struct Entry {
        std::string name;
        int line = 0;
    };
    using Entries = std::vector<Entry>;

    std::filesystem::path folder_;
    std::vector<std::string> problems_;

    Entries readCatalog(const std::string& file, std::span<const RecordReader::FieldFormat> layout, const std::string& kind);
    void checkNeeded(const Entries& catalog, const std::string& file, const std::string& kind, const char* name);
    void checkEnemy(const Entries& weapons, const Entries& armors, const Entries& spells, const Entries& attacks);
    void checkMoveList(const std::string& file, const Entries& catalog, const std::string& kind, const char* catalogFile);
    void checkLength(const std::string& file, int line, const std::string& what, const std::string& name);
    RecordReader::ProblemHandler reporterFor(const std::string& file);
    std::string pathOf(const std::string& file) const;
    void add(const std::string& file, int line, const std::string& message);
    void add(const std::string& file, const std::string& message);
};
