// What the reader takes from files it must not read whole: past the size limit, and names that
// are not regular files.
#include "game/RecordReader.h"

#include "base/Constants.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr std::array<RecordReader::FieldFormat, 2> NameAndNumber{{
    {RecordReader::FieldKind::Word, "name"},
    {RecordReader::FieldKind::Integer, "value"},
}};

// The names of every record the reader gives.
std::vector<std::string> namesIn(RecordReader& reader)
{
    std::vector<std::string> names;
    while (reader.nextRecord(NameAndNumber)) {
        names.push_back(reader.word(0) + "=" + std::to_string(reader.integer(1)));
    }
    return names;
}

} // namespace

// The limit cuts a file at its last line break before it, so that a record standing across the
// limit is neither read cut short (with a different number) nor reported.
TEST(DataFileLimit, ReadingStopsAtTheLastLineBreakBeforeTheLimit)
{
    ScratchFolder folder;
    // Records padded with blanks to 64 bytes reach the limit in a sixteenth of the records that
    // the shortest ones take, which the sanitizers read record by record.
    const std::string record = "a 1" + std::string(60, ' ') + "\n";
    std::string text;
    const std::size_t records = constants::DataFileLimit / record.size();
    text.reserve(constants::DataFileLimit + 64);
    for (std::size_t i = 0; i + 1 < records; ++i) {
        text += record;
    }
    text += "a 1" + std::string(56, ' ') + "\n";
    // 4 bytes short of the limit: "b 12345" runs across it, and only "b 1234" would fit.
    ASSERT_EQ(text.size(), constants::DataFileLimit - 4);
    text += "b 12345\nc 2\n";
    EXPECT_TRUE(folder.write("big.txt", text));

    std::vector<std::string> problems;
    const auto collect = [&](int line, const std::string& message) {
        problems.push_back(std::to_string(line) + ": " + message);
    };
    RecordReader reader((folder.path() / "big.txt").string(), collect);
    ASSERT_TRUE(reader.isOpen());
    const std::vector<std::string> names = namesIn(reader);
    ASSERT_EQ(names.size(), records) << "every whole record before the limit, and no other";
    EXPECT_EQ(names.back(), "a=1");
    EXPECT_TRUE(problems.empty()) << "first problem: " << problems.front();
}

TEST(DataFileLimit, AFileOfExactlyTheLimitIsReadWhole)
{
    ScratchFolder folder;
    std::string text(constants::DataFileLimit - 4, ' ');
    text += "z 7\n";
    EXPECT_TRUE(folder.write("exact.txt", text));
    RecordReader reader((folder.path() / "exact.txt").string());
    EXPECT_EQ(namesIn(reader), std::vector<std::string>{"z=7"});
}

// A folder where a data file belongs reads like no file at all.
TEST(DataFileLimit, AFolderInPlaceOfAFileReadsAsMissing)
{
    ScratchFolder folder;
    std::filesystem::create_directories(folder.path() / "items" / "weapon.txt");
    RecordReader reader((folder.path() / "items" / "weapon.txt").string());
    EXPECT_FALSE(reader.isOpen());
    EXPECT_FALSE(reader.nextRecord(NameAndNumber));
}
