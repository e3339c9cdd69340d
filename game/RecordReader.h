// RecordReader: reads the game's text data one record at a time. A record is a fixed sequence
// of white-space separated fields (words, reals, integers) that may run over several lines;
// after its last field the rest of the line, at most 255 characters with the line break, is
// free text. A number ends where its digits end, so whatever is glued to it starts the next
// field or, after the last field, the free text. Records that cannot be completed are skipped
// and told to an optional handler.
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

    // Why a number field cannot be read. Each is a text that C runtimes read differently or
    // into a value a record cannot hold, so the record is skipped rather than guessed at.
    enum class NumberFault {
        None,
        NotANumber,     // no digit where the number starts (also "inf", "nan", a lone sign or point)
        OutOfRange,     // past 32 bits, or past the largest float
        Hexadecimal,    // a real written "0x..."
    };

    // What a number field reads from the text it starts at.
    template <class Value>
    struct Number {
        Value value{};
        std::size_t length = 0;  // characters read; the rest belongs to what follows
        NumberFault fault = NumberFault::None;
        // Of length, the exponent mark and its sign read with no digits after them, so worth
        // nothing ("e+" of "1e+"); 0 for every other number.
        std::size_t bareExponent = 0;
        bool operator==(const Number&) const = default;
    };

    // One field of a record layout; the label names the field in problem reports.
    struct FieldFormat {
        FieldKind kind;
        const char* label;
    };

    // Gets a line (from 1; a skipped record's first line) and a description of each record
    // skipped or of free text that runs past its limit.
    using ProblemHandler = std::function<void(int line, const std::string& message)>;

    static constexpr int RestOfLineLimit = 255;  // characters skipped after a record, line break included
    static constexpr std::size_t NameLimit = 63; // characters a name is meant to hold at most

    // Reads the file, at most constants::DataFileLimit bytes of it; a file that is not a regular
    // file (a FIFO, a device, a folder) or cannot be opened or read reads as empty.
    explicit RecordReader(const std::string& path, ProblemHandler problems = {});

    // Whether the file could be opened and read.
    bool isOpen() const;

    // Reads the next complete record of the layout and the free text after it. A record that
    // runs out of fields or holds a number it cannot read (see NumberFault) is reported and
    // skipped: reading goes on at the start of the line holding the offending field, or at the
    // next line when that field shares the record's first line. Returns false at the end of the
    // file.
    bool nextRecord(std::span<const FieldFormat> layout);

    // Reads the first record of the layout once, leaving the rest of the file unread. Returns
    // false, after reporting why, when it is incomplete or holds a number it cannot read.
    bool onlyRecord(std::span<const FieldFormat> layout);

    // The fields of the record just read, by their position in the layout (below its size).
    const std::string& word(std::size_t field) const;
    float real(std::size_t field) const;
    std::int32_t integer(std::size_t field) const;
    // The line (from 1) on which that field stands.
    int fieldLine(std::size_t field) const;
    // Whether the field starts right where the one before it ends, with no white space between
    // ("12.0-0.9" is two reals, "0Club" an integer and a word); never for the first field.
    bool gluedToPrevious(std::size_t field) const;
    // The characters up to the next white space that directly follow the record's last field:
    // the start of its free text ("#blade" after "120#blade"); empty when white space follows.
    const std::string& gluedFreeText() const;
    // The free text skipped after the record just read, up to its line break or the limit,
    // neither included; empty after onlyRecord, which skips none.
    std::string_view freeText() const;

    // The real that "%f" reads at the start of text: optional sign, digits with an optional
    // point (at least one digit on either side), optional exponent of a mark, optional sign and
    // digits ("12.0-0.9" reads 12.0, "1.5.5" 1.5). A mark with no digits after it is read with
    // its sign and adds nothing ("1e+x" reads 1 and leaves "x"), as glibc's and MinGW's scanf
    // read it. Refused, as no two C runtimes agree on them or they hold no finite value: "inf",
    // "nan" and hexadecimal reals ("0x10" is 16 to a C99 runtime such as glibc's, 0 and "x10" to
    // an older one). A value too small for a float reads as the zero every runtime rounds it to.
    static Number<float> readReal(std::string_view text);
    // The integer that "%d" reads at the start of text: optional sign and decimal digits,
    // within 32 bits ("0x10" reads 0, "1e3" 1, "120.0" 120, each leaving the rest).
    static Number<std::int32_t> readInteger(std::string_view text);

private:
    struct Field {
        std::string text;     // the characters the field was read from
        int line = 0;
        bool glued = false;   // see gluedToPrevious
        float real = 0.0f;
        std::int32_t integer = 0;
    };

    // Where a record attempt stopped: at the end of the file, or at a number it cannot read.
    struct Failure {
        bool atEnd = false;
        std::size_t position = 0;  // of the offending field
        int line = 0;              // of the offending field
        NumberFault fault = NumberFault::None;
    };

    std::string text_;
    bool open_ = false;
    std::size_t position_ = 0;   // next character to read
    int line_ = 1;               // line of position_
    ProblemHandler problems_;
    std::vector<Field> fields_;
    std::string gluedFreeText_;
    std::size_t freeTextStart_ = 0;  // of the free text skipped after the last record, into text_
    std::size_t freeTextLength_ = 0;

    bool skipWhiteSpace();
    std::string_view runAhead() const;
    std::optional<Failure> readFields(std::span<const FieldFormat> layout);
    NumberFault fillField(Field& field, FieldKind kind);
    void reportFailure(const Failure& failure, std::span<const FieldFormat> layout);
    void recoverFrom(const Failure& failure);
    void skipRestOfLine();
    void report(int line, const std::string& message) const;
};
