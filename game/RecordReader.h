// RecordReader: reads the game's text data one record at a time. A record is a fixed sequence
// of white-space separated fields (words, reals, integers) that may run over several lines;
// after its last field the rest of the line, at most 255 characters with the line break, is
// free text. Records that cannot be completed are skipped and told to an optional handler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class RecordReader {
public:
    enum class FieldKind { Word, Real, Integer };

    // One field of a record layout; the label names the field in problem reports.
    struct FieldFormat {
        FieldKind kind;
        const char* label;
    };

    // Gets a line (from 1; a skipped record's first line) and a description of each record
    // skipped or read oddly.
    using ProblemHandler = std::function<void(int line, const std::string& message)>;

    static constexpr int RestOfLineLimit = 255;  // characters skipped after a record, line break included
    static constexpr std::size_t NameLimit = 63; // characters a name is meant to hold at most

    // Reads the file, at most constants::DataFileLimit bytes of it; a file that is not a regular
    // file (a FIFO, a device, a folder) or cannot be opened or read reads as empty.
    explicit RecordReader(const std::string& path, ProblemHandler problems = {});

    // Whether the file could be opened and read.
    bool isOpen() const;

    // Reads the next complete record of the layout and the free text after it. A record that
    // runs out of fields or holds a non-number where a number belongs is reported and skipped:
    // reading goes on at the start of the line holding the offending token, or at the next line
    // when that token shares the record's first line. Returns false at the end of the file.
    bool nextRecord(std::span<const FieldFormat> layout);

    // Reads the first record of the layout once, leaving the rest of the file unread. Returns
    // false, after reporting why, when it is incomplete or a number is not a number.
    bool onlyRecord(std::span<const FieldFormat> layout);

    // The fields of the record just read, by their position in the layout (below its size).
    const std::string& word(std::size_t field) const;
    float real(std::size_t field) const;
    std::int32_t integer(std::size_t field) const;
    // The line (from 1) on which that field stands.
    int fieldLine(std::size_t field) const;

    // A real as "%f" reads it (optional sign, digits with an optional point, optional
    // exponent), the whole token; nothing for any other text or a value a float cannot hold.
    static std::optional<float> parseReal(std::string_view token);
    // An optional sign and decimal digits, the whole token, within 32 bits; nothing otherwise.
    static std::optional<std::int32_t> parseInteger(std::string_view token);

private:
    struct Field {
        std::string text;
        int line = 0;
        float real = 0.0f;
        std::int32_t integer = 0;
    };

    // Where a record attempt stopped: at the end of the file, or at a token that is no number.
    struct Failure {
        bool atEnd = false;
        std::size_t position = 0;  // of the offending token
        int line = 0;              // of the offending token
    };

    std::string text_;
    bool open_ = false;
    std::size_t position_ = 0;   // next character to read
    int line_ = 1;               // line of position_
    ProblemHandler problems_;
    std::vector<Field> fields_;

    bool readToken(std::string& token, int& tokenLine, std::size_t& tokenStart);
    std::optional<Failure> readFields(std::span<const FieldFormat> layout);
    bool fillField(Field& field, FieldKind kind) const;
    void reportFailure(const Failure& failure, std::span<const FieldFormat> layout);
    void recoverFrom(const Failure& failure);
    void skipRestOfLine();
    void report(int line, const std::string& message) const;
};
