// How far a number reads in the data files, and what the reader tells about records it skips.
#include "game/RecordReader.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Fault = RecordReader::NumberFault;
using Real = RecordReader::Number<float>;
using Integer = RecordReader::Number<std::int32_t>;

const char* faultName(Fault fault)
{
    switch (fault) {
    case Fault::None:
        return "none";
    case Fault::NotANumber:
        return "not a number";
    case Fault::OutOfRange:
        return "out of range";
    case Fault::Hexadecimal:
        return "hexadecimal";
    }
    return "?";
}

struct RealCase {
    std::string text;
    // Rows that give only value and length leave the fault and the mark count at their defaults.
    // The length counts the sign, point and exponent mark too: "-2.5" is 4 characters.
    Real read;  // value, characters read, fault, characters of a bare exponent mark
};

// About 1e40, beyond the largest float of about 3.4e38. Its length is still the full 40, or 42
// with "e+" behind it: a number out of range is read to its end.
const std::string fortyNines(40, '9');
// Millions of digits, which an exponent capped near a million would misjudge: 1e49 and 1e-500000.
const std::string tinyDigitHugeExponent = "0." + std::string(3000000, '0') + "1e3000050";
// The zeros and the exponent must be added in full: 1500000 - 2000000 gives -500000, which rounds
// to zero, and -3000001 + 3000050 gives 49, which is out of range. With the exponent held at a
// million the outcomes would swap: 500000 would overflow and -2000001 would give zero.
const std::string hugeDigitTinyExponent = "1" + std::string(1500000, '0') + "e-2000000";

// The strings used by the last rows must be defined above, since objects at namespace scope in one
// file are initialized in order of definition.
const RealCase realCases[] = {
    // Whole numbers as "%f" reads them.
    {"1", {1.0f, 1}},
    {"-2.5", {-2.5f, 4}},
    {"+3", {3.0f, 2}},
    {".5", {0.5f, 2}},
    {"5.", {5.0f, 2}},
    {"1e3", {1000.0f, 3}},
    {"1E+2", {100.0f, 4}},
    {"2.5e-1", {0.25f, 6}},
    {"007", {7.0f, 3}},
    {"1.e5", {100000.0f, 4}},
    {"-.5E1", {-5.0f, 5}},
    {"1e0000000000000000000003", {1000.0f, 24}},
    {"3.4028235e38", {3.4028235e38f, 12}},
    // The reading stops where the format stops; the rest is left for what follows.
    {"12.0-0.9", {12.0f, 4}},
    {"1.5.5", {1.5f, 3}},
    {"1..2", {1.0f, 2}},
    {"1e3.5", {1000.0f, 3}},
    {"1e3e", {1000.0f, 3}},
    {"1e-0.9", {1.0f, 4}},
    {"1,5", {1.0f, 1}},
    {"1.5x", {1.5f, 3}},
    {"2#x", {2.0f, 1}},
    // A mark without exponent digits is read, with its sign, and adds nothing.
    {"1e", {1.0f, 2, Fault::None, 1}},
    {"1e+", {1.0f, 3, Fault::None, 2}},
    {"1E-", {1.0f, 3, Fault::None, 2}},
    {"1.5e", {1.5f, 4, Fault::None, 1}},
    {"-.5E+", {-0.5f, 5, Fault::None, 2}},
    {"1.e", {1.0f, 3, Fault::None, 1}},
    {"1ex", {1.0f, 2, Fault::None, 1}},
    {"1ee3", {1.0f, 2, Fault::None, 1}},
    {"2.5E-x", {2.5f, 5, Fault::None, 2}},
    {"1e+.5", {1.0f, 3, Fault::None, 2}},
    {"2e+-3", {2.0f, 3, Fault::None, 2}},
    {"1e--1", {1.0f, 3, Fault::None, 2}},
    // Too small for a float: the zero every C runtime rounds it to.
    {"1e-50", {0.0f, 5}},
    {"0.0001e-99999999999999", {0.0f, 22}},
    // Faults: the record is skipped.
    {"", {0.0f, 0, Fault::NotANumber}},
    {"+", {0.0f, 0, Fault::NotANumber}},
    {"-.", {0.0f, 0, Fault::NotANumber}},
    {".", {0.0f, 0, Fault::NotANumber}},
    {"e5", {0.0f, 0, Fault::NotANumber}},
    {"--1", {0.0f, 0, Fault::NotANumber}},
    {"+.e1", {0.0f, 0, Fault::NotANumber}},
    {"abc", {0.0f, 0, Fault::NotANumber}},
    {"inf", {0.0f, 0, Fault::NotANumber}},
    {"-infinity", {0.0f, 0, Fault::NotANumber}},
    {"nan", {0.0f, 0, Fault::NotANumber}},
    {"e", {0.0f, 0, Fault::NotANumber}},
    {".e+", {0.0f, 0, Fault::NotANumber}},
    {"0x10", {0.0f, 0, Fault::Hexadecimal}},
    {"-0X1p3", {0.0f, 0, Fault::Hexadecimal}},
    {"0x", {0.0f, 0, Fault::Hexadecimal}},
    {"1e39", {0.0f, 4, Fault::OutOfRange}},
    {"-1e999x", {0.0f, 6, Fault::OutOfRange}},
    {"3.5e38", {0.0f, 6, Fault::OutOfRange}},
    {fortyNines, {0.0f, 40, Fault::OutOfRange}},
    {fortyNines + "e+", {0.0f, 42, Fault::OutOfRange}},
    {tinyDigitHugeExponent, {0.0f, tinyDigitHugeExponent.size(), Fault::OutOfRange}},
    {hugeDigitTinyExponent, {0.0f, hugeDigitTinyExponent.size()}},
    {"1e99999999999999999999999999999", {0.0f, 31, Fault::OutOfRange}},
    {"1e-99999999999999999999999999999", {0.0f, 32}},
};

struct IntegerCase {
    std::string text;
    Integer read;
};

// Not a number means nothing was read, so the length is 0; out of range means the digits were
// read, so the length covers them but the value is 0. The lowest value lies one further from zero
// than the highest, hence -2147483648 reads and 2147483648 does not.
const IntegerCase integerCases[] = {
    {"0", {0, 1}},
    {"42", {42, 2}},
    {"-7", {-7, 2}},
    {"+7", {7, 2}},
    {"-0", {0, 2}},
    {"2147483647", {std::numeric_limits<std::int32_t>::max(), 10}},
    {"-2147483648", {std::numeric_limits<std::int32_t>::min(), 11}},
    {"000000000000000000001", {1, 21}},
    // "%d" reads decimal digits only and leaves the rest.
    {"0x10", {0, 1}},
    {"1e3", {1, 1}},
    {"120.0", {120, 3}},
    {"12a", {12, 2}},
    {"12-3", {12, 2}},
    {"0Club", {0, 1}},
    // Faults: the record is skipped.
    {"2147483648", {0, 10, Fault::OutOfRange}},
    {"-2147483649", {0, 11, Fault::OutOfRange}},
    {"99999999999x", {0, 11, Fault::OutOfRange}},
    {"", {0, 0, Fault::NotANumber}},
    {"+", {0, 0, Fault::NotANumber}},
    {"-", {0, 0, Fault::NotANumber}},
    {"+-3", {0, 0, Fault::NotANumber}},
    {".5", {0, 0, Fault::NotANumber}},
    {"x1", {0, 0, Fault::NotANumber}},
};

template <class Value>
std::string describe(const RecordReader::Number<Value>& number)
{
    std::ostringstream text;
    text << number.value << ", " << number.length << " characters, fault: " << faultName(number.fault)
         << ", bare exponent mark: " << number.bareExponent;
    return text.str();
}

// The labels appear in the problem texts expected below, so renaming one changes those. The
// position in this array is the index passed to word, real, integer and fieldLine.
constexpr std::array<RecordReader::FieldFormat, 4> itemLayout{{
    {RecordReader::FieldKind::Word, "name"},
    {RecordReader::FieldKind::Real, "value1"},
    {RecordReader::FieldKind::Real, "value2"},
    {RecordReader::FieldKind::Integer, "value3"},
}};

// Everything a reader over text reports, as "line: message", and the names it reads.
struct Reading {
    std::vector<std::string> names;
    std::vector<std::string> problems;
};

Reading readAll(const std::string& text)
{
    ScratchFolder folder;
    EXPECT_TRUE(folder.write("records.txt", text)) << "could not write the scratch file";
    Reading reading;
    // The callback holds reading by reference, so reading is declared first and outlives the
    // reader.
    RecordReader reader((folder.path() / "records.txt").string(), [&](int line, const std::string& message) {
        reading.problems.push_back(std::to_string(line) + ": " + message);
    });
    // Skipped records do not end the loop: nextRecord moves on by itself and returns false only
    // when no record is left, so names holds the good records and problems tells of the rest.
    while (reader.nextRecord(itemLayout)) {
        reading.names.push_back(reader.word(0));
    }
    return reading;
}

} // namespace

TEST(RecordReaderNumbers, RealsAreTheLongestPrefixTheFormatReads)
{
    for (const RealCase& c : realCases) {
        // Comparing the whole result checks the stopping point along with the value: "12.0-0.9"
        // must give 12 and length 4, leaving "-0.9" for the next field.
        const Real read = RecordReader::readReal(c.text);
        // A text of millions of digits is shown by its start and size.
        const std::string text = c.text.size() > 80 ? c.text.substr(0, 80) + "... (" + std::to_string(c.text.size()) + ")" : c.text;
        EXPECT_EQ(read, c.read) << "text \"" << text << "\": expected " << describe(c.read) << ", got "
                                << describe(read);
    }
    // A negative zero equals zero, so a table row for a tiny value could not show a lost sign;
    // signbit can.
    EXPECT_TRUE(std::signbit(RecordReader::readReal("-1e-50").value)) << "a negative value too small keeps its sign";
}

TEST(RecordReaderNumbers, IntegersAreTheLongestPrefixOfDecimalDigitsWithin32Bits)
{
    for (const IntegerCase& c : integerCases) {
        const Integer read = RecordReader::readInteger(c.text);
        EXPECT_EQ(read, c.read) << "text \"" << c.text << "\": expected " << describe(c.read) << ", got "
                                << describe(read);
    }
}

TEST(RecordReader, MissingFileIsNotOpenAndHasNoRecord)
{
    ScratchFolder folder;
    RecordReader reader((folder.path() / "absent.txt").string());
    EXPECT_FALSE(reader.isOpen());
    EXPECT_FALSE(reader.nextRecord(itemLayout));
}

// On Linux a folder can be opened for reading like a file and fails only at the first read, so a
// plain check of the open call would not be enough there.
TEST(RecordReader, FolderInPlaceOfFileReadsAsNoRecords)
{
    ScratchFolder folder;
    std::filesystem::create_directory(folder.path() / "records.txt");
    RecordReader reader((folder.path() / "records.txt").string());
    EXPECT_FALSE(reader.isOpen());
    EXPECT_FALSE(reader.nextRecord(itemLayout));
}

TEST(RecordReader, SkippedRecordsAreReportedWithTheirLineAndReason)
{
    const Reading reading = readAll("Good 1 2 3\n"
                                    "Jab 1 x 2 free text\n"
                                    "Kick 1 2\n"
                                    "Punch 1 2 3\n"
                                    "Stab 1 2 2.5\n"
                                    "Huge 1 2 99999999999\n"
                                    "Hex 0x1p3 2 3\n"
                                    "Bare 1e 2 3\n"
                                    "Mark 1e+x 2 3\n"
                                    "Glued 1.5x 2 3\n"
                                    "Last 1 2");
    EXPECT_EQ(reading.names, (std::vector<std::string>{"Good", "Punch", "Stab", "Bare"}))
        << "\"2.5\" is the integer 2 and the free text \".5\"; \"1e\" is the real 1";
    // A fault in glued text names both parts: "1e+x" gives value1 = 1 from "1e+", and the "x" left
    // over is then tried as value2. The message for Last quotes no text, as the file ended before
    // value3.
    EXPECT_EQ(reading.problems,
              (std::vector<std::string>{
                  "2: record \"Jab\" skipped: value2 \"x\" is not a real number",
                  "3: record \"Kick\" skipped: value3 \"Punch\" on line 4 is not an integer",
                  "6: record \"Huge\" skipped: value3 \"99999999999\" is out of range",
                  "7: record \"Hex\" skipped: value1 \"0x1p3\" is a hexadecimal real, which C runtimes read "
                  "differently; write it in decimal",
                  "9: record \"Mark\" skipped: value2 \"x\" (glued to value1 \"1e+\") is not a real number",
                  "10: record \"Glued\" skipped: value2 \"x\" (glued to value1 \"1.5\") is not a real number",
                  "11: record \"Last\" skipped: the file ends before its value3",
              }));
}

TEST(RecordReader, TextRunningPastTheSkipLimitIsReported)
{
    // After "3" come one blank and 300 letters. The skip takes 255 characters, the blank and 254
    // letters, which leaves 46 to start a record of their own.
    const std::string longComment(300, 'c');
    const Reading reading = readAll("Good 1 2 3 " + longComment + "\nNext 4 5 6\n");
    EXPECT_EQ(reading.names, (std::vector<std::string>{"Good", "Next"}));
    ASSERT_EQ(reading.problems.size(), 2u) << testing::PrintToString(reading.problems);
    EXPECT_EQ(reading.problems[0], "1: the text after record \"Good\" runs past 255 characters; the rest of the "
                                   "line is read as the next record");
    EXPECT_EQ(reading.problems[1], "1: record \"" + std::string(300 - 254, 'c') +
                                       "\" skipped: value1 \"Next\" on line 2 is not a real number")
        << "the tail of the comment starts a record; the line it runs into is then read afresh";
}

TEST(RecordReader, TrailingWhiteSpaceBeyondTheLimitIsHarmlessAndUnreported)
{
    // The skip ends after 255 blanks; the other 145 and the newline are passed over as the white
    // space before "Next". No text is lost or misread, so there is nothing to report.
    const Reading reading = readAll("Good 1 2 3" + std::string(400, ' ') + "\nNext 4 5 6\n");
    EXPECT_EQ(reading.names, (std::vector<std::string>{"Good", "Next"}));
    EXPECT_TRUE(reading.problems.empty()) << testing::PrintToString(reading.problems);
}

TEST(RecordReader, FieldsKeepTheLineTheyStandOn)
{
    ScratchFolder folder;
    // Lines count from 1 and blank ones count too: "Spread" is on 3, "1.5" on 4, and "-2 7" on 6.
    // A record may spread over lines, because a line break is just white space between fields.
    EXPECT_TRUE(folder.write("records.txt", "\n\nSpread\n1.5\n\n-2 7 tail\n")) << "could not write the scratch file";
    RecordReader reader((folder.path() / "records.txt").string());
    ASSERT_TRUE(reader.nextRecord(itemLayout));
    EXPECT_EQ(reader.word(0), "Spread");
    EXPECT_EQ(reader.real(1), 1.5f);
    EXPECT_EQ(reader.real(2), -2.0f);
    EXPECT_EQ(reader.integer(3), 7);
    EXPECT_EQ((std::array{reader.fieldLine(0), reader.fieldLine(1), reader.fieldLine(2), reader.fieldLine(3)}),
              (std::array{3, 4, 6, 6}));
    EXPECT_FALSE(reader.nextRecord(itemLayout));
}

TEST(RecordReader, GluedFieldsAndGluedFreeTextAreMarked)
{
    ScratchFolder folder;
    ASSERT_TRUE(folder.write("records.txt", "Axe 12.0-0.9 7#blade\nBow 1 2 3 # spaced\nRod\n1e3.5 2\n"));
    RecordReader reader((folder.path() / "records.txt").string());

    ASSERT_TRUE(reader.nextRecord(itemLayout));
    // For a number, word gives just the characters that field read, not the whole run between
    // blanks: "12.0-0.9" splits into two.
    EXPECT_EQ((std::array{reader.word(1), reader.word(2), reader.word(3)}), (std::array<std::string, 3>{"12.0", "-0.9", "7"}));
    EXPECT_EQ((std::array{reader.real(1), reader.real(2)}), (std::array{12.0f, -0.9f}));
    EXPECT_EQ(reader.integer(3), 7);
    EXPECT_EQ((std::array{reader.gluedToPrevious(1), reader.gluedToPrevious(2), reader.gluedToPrevious(3)}),
              (std::array{false, true, false}));
    EXPECT_EQ(reader.gluedFreeText(), "#blade");

    // Glued text is judged per record: the "#blade" from Axe must not carry over to Bow, whose
    // comment stands after a blank.
    ASSERT_TRUE(reader.nextRecord(itemLayout));
    EXPECT_EQ(reader.word(0), "Bow");
    EXPECT_EQ(reader.gluedFreeText(), "") << "free text after a blank is not glued";

    ASSERT_TRUE(reader.nextRecord(itemLayout));
    EXPECT_EQ(reader.word(0), "Rod");
    EXPECT_EQ((std::array{reader.real(1), reader.real(2)}), (std::array{1000.0f, 0.5f}));
    EXPECT_EQ(reader.integer(3), 2);
    EXPECT_EQ((std::array{reader.gluedToPrevious(1), reader.gluedToPrevious(2), reader.gluedToPrevious(3)}),
              (std::array{false, true, false}))
        << "a line break before a field is white space like any other";
    EXPECT_EQ(reader.fieldLine(2), 4);
    EXPECT_FALSE(reader.nextRecord(itemLayout));
}

TEST(RecordReader, OnlyRecordReadsOneScanAndLeavesTheRestUnread)
{
    ScratchFolder folder;
    EXPECT_TRUE(folder.write("one.txt", "First 1 2 3 Second 4 5 6\n")) << "could not write the scratch file";
    EXPECT_TRUE(folder.write("broken.txt", "Broken 1 x 3\nLater 4 5 6\n")) << "could not write the scratch file";
    std::vector<std::string> problems;
    // Both readers share this callback, so the one list at the end also proves that the first file
    // caused no report.
    const auto collect = [&](int line, const std::string& message) {
        problems.push_back(std::to_string(line) + ": " + message);
    };

    RecordReader one((folder.path() / "one.txt").string(), collect);
    // The scan ends after the fourth field; "Second 4 5 6" on the same line is neither read nor
    // reported.
    ASSERT_TRUE(one.onlyRecord(itemLayout));
    EXPECT_EQ(one.word(0), "First");

    RecordReader broken((folder.path() / "broken.txt").string(), collect);
    EXPECT_FALSE(broken.onlyRecord(itemLayout)) << "a broken first record is not retried on a later line";
    EXPECT_EQ(problems, (std::vector<std::string>{"1: record \"Broken\" skipped: value2 \"x\" is not a real number"}));
}
