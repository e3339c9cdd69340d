// The number grammar of the data files and what the reader tells about records it skips.
#include "game/RecordReader.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct RealCase {
    const char* token;
    std::optional<float> value;
};

const RealCase realCases[] = {
    {"1", 1.0f},         {"-2.5", -2.5f},     {"+3", 3.0f},       {".5", 0.5f},       {"5.", 5.0f},
    {"1e3", 1000.0f},    {"1E+2", 100.0f},    {"2.5e-1", 0.25f},  {"-0", -0.0f},      {"007", 7.0f},
    {"", std::nullopt},  {"+", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt}, {"e5", std::nullopt},
    {"1e", std::nullopt}, {"1e+", std::nullopt}, {"abc", std::nullopt}, {"1.5x", std::nullopt},
    {"inf", std::nullopt}, {"nan", std::nullopt}, {"0x10", std::nullopt}, {"1,5", std::nullopt},
    {"1..2", std::nullopt}, {"--1", std::nullopt}, {"1e999", std::nullopt}, {"-1e999", std::nullopt},
};

struct IntegerCase {
    const char* token;
    std::optional<std::int32_t> value;
};

const IntegerCase integerCases[] = {
    {"0", 0},
    {"42", 42},
    {"-7", -7},
    {"+7", 7},
    {"2147483647", std::numeric_limits<std::int32_t>::max()},
    {"-2147483648", std::numeric_limits<std::int32_t>::min()},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"1.0", std::nullopt},
    {"1e2", std::nullopt},
    {"", std::nullopt},
    {"+", std::nullopt},
    {"-", std::nullopt},
    {"12a", std::nullopt},
    {"0x1F", std::nullopt},
};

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
    RecordReader reader((folder.path() / "records.txt").string(), [&](int line, const std::string& message) {
        reading.problems.push_back(std::to_string(line) + ": " + message);
    });
    while (reader.nextRecord(itemLayout)) {
        reading.names.push_back(reader.word(0));
    }
    return reading;
}

} // namespace

TEST(RecordReaderNumbers, RealsAreWhatTheFormatReadsAndNothingElse)
{
    for (const RealCase& c : realCases) {
        EXPECT_EQ(RecordReader::parseReal(c.token), c.value) << "token \"" << c.token << "\"";
    }
}

TEST(RecordReaderNumbers, IntegersAreSignAndDigitsWithin32Bits)
{
    for (const IntegerCase& c : integerCases) {
        EXPECT_EQ(RecordReader::parseInteger(c.token), c.value) << "token \"" << c.token << "\"";
    }
}

TEST(RecordReader, MissingFileIsNotOpenAndHasNoRecord)
{
    ScratchFolder folder;
    RecordReader reader((folder.path() / "absent.txt").string());
    EXPECT_FALSE(reader.isOpen());
    EXPECT_FALSE(reader.nextRecord(itemLayout));
}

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
                                    "Last 1 2");
    EXPECT_EQ(reading.names, (std::vector<std::string>{"Good", "Punch"}));
    EXPECT_EQ(reading.problems, (std::vector<std::string>{
                                    "2: record \"Jab\" skipped: value2 \"x\" is not a real number",
                                    "3: record \"Kick\" skipped: value3 \"Punch\" on line 4 is not an integer",
                                    "5: record \"Stab\" skipped: value3 \"2.5\" is not an integer",
                                    "6: record \"Huge\" skipped: value3 \"99999999999\" is out of range",
                                    "7: record \"Last\" skipped: the file ends before its value3",
                                }));
}

TEST(RecordReader, TextRunningPastTheSkipLimitIsReported)
{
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
    const Reading reading = readAll("Good 1 2 3" + std::string(400, ' ') + "\nNext 4 5 6\n");
    EXPECT_EQ(reading.names, (std::vector<std::string>{"Good", "Next"}));
    EXPECT_TRUE(reading.problems.empty()) << testing::PrintToString(reading.problems);
}

TEST(RecordReader, FieldsKeepTheLineTheyStandOn)
{
    ScratchFolder folder;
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

TEST(RecordReader, OnlyRecordReadsOneScanAndLeavesTheRestUnread)
{
    ScratchFolder folder;
    EXPECT_TRUE(folder.write("one.txt", "First 1 2 3 Second 4 5 6\n")) << "could not write the scratch file";
    EXPECT_TRUE(folder.write("broken.txt", "Broken 1 x 3\nLater 4 5 6\n")) << "could not write the scratch file";
    std::vector<std::string> problems;
    const auto collect = [&](int line, const std::string& message) {
        problems.push_back(std::to_string(line) + ": " + message);
    };

    RecordReader one((folder.path() / "one.txt").string(), collect);
    ASSERT_TRUE(one.onlyRecord(itemLayout));
    EXPECT_EQ(one.word(0), "First");

    RecordReader broken((folder.path() / "broken.txt").string(), collect);
    EXPECT_FALSE(broken.onlyRecord(itemLayout)) << "a broken first record is not retried on a later line";
    EXPECT_EQ(problems, (std::vector<std::string>{"1: record \"Broken\" skipped: value2 \"x\" is not a real number"}));
}
