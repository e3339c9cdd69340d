// Files that the record formats read cleanly must give the same records through our reader as
// through the C library's own fscanf with those formats, field for field: numbers glued to what
// follows them are read as far as the format reads them.
#include "game/EnemyCatalog.h"
#include "game/ItemCatalog.h"
#include "game/RecordReader.h"
#include "game/SpellCatalog.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace {

// One record's fields by kind, each kind in file order.
struct Record {
    std::vector<std::string> words;
    std::vector<float> reals;
    std::vector<std::int32_t> integers;
    // Reals are compared exactly, so each reader must round a text such as "0.9" to the very float
    // of the literal 0.9f. A zero equals a negative zero here.
    bool operator==(const Record&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it when a comparison of records
// fails; without it the output would be raw bytes. Fields come out by kind, not in file order.
void PrintTo(const Record& record, std::ostream* out)
{
    *out << "{";
    for (const std::string& word : record.words) {
        *out << " \"" << word << "\"";
    }
    for (const float real : record.reals) {
        *out << " " << real;
    }
    for (const std::int32_t integer : record.integers) {
        *out << " " << integer;
    }
    *out << " }";
}

enum class Format { Item, Spell, Stat };

// The span only points at the catalog's static layout and owns nothing. An enum value outside the
// three falls through to an empty layout.
std::span<const RecordReader::FieldFormat> layoutOf(Format format)
{
    switch (format) {
    case Format::Item:
        return ItemCatalog::RecordLayout;
    case Format::Spell:
        return SpellCatalog::RecordLayout;
    case Format::Stat:
        return EnemyCatalog::StatLayout;
    }
    return {};
}

// Call it only after the reader has returned true for this same layout. The index i counts
// positions in the whole layout, not within a kind: an item's integer is integer(3), yet it lands
// at integers[0].
Record recordOf(const RecordReader& reader, std::span<const RecordReader::FieldFormat> layout)
{
    Record record;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        switch (layout[i].kind) {
        case RecordReader::FieldKind::Word:
            record.words.push_back(reader.word(i));
            break;
        case RecordReader::FieldKind::Real:
            record.reals.push_back(reader.real(i));
            break;
        case RecordReader::FieldKind::Integer:
            record.integers.push_back(reader.integer(i));
            break;
        }
    }
    return record;
}

// The records our reader gives, as the catalogs and the enemy loader read the file.
std::vector<Record> readByUs(const std::string& path, Format format)
{
    const std::span<const RecordReader::FieldFormat> layout = layoutOf(format);
    std::vector<Record> records;
    RecordReader reader(path);
    // A stat file holds one record, so it gets a single attempt; a failed one gives an empty list,
    // which cannot match a table row.
    if (format == Format::Stat) {
        if (reader.onlyRecord(layout)) {
            records.push_back(recordOf(reader, layout));
        }
        return records;
    }
    while (reader.nextRecord(layout)) {
        records.push_back(recordOf(reader, layout));
    }
    return records;
}

// The scan formats spell out their limit as %63s, one less than this for the terminator, so the
// two must change together.
constexpr int WordSize = 64;      // the tables hold no word longer than 63 characters
constexpr int RestOfLine = 256;   // fgets reads at most 255 characters and the terminator

// The records the formats read, scanned by the C library. A scan that stops short is a file
// the formats do not read cleanly, which the table must not hold.
std::vector<Record> readByTheFormats(const std::string& path, Format format)
{
    std::vector<Record> records;
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
        ADD_FAILURE() << "cannot open " << path;
        return records;
    }
    char rest[RestOfLine];
    for (;;) {
        // Fresh zeroed buffers each round let the record below be built before the field count is
        // checked, even when the scan filled only some of them.
        char name[WordSize] = {};
        char weapon[WordSize] = {};
        char armor[WordSize] = {};
        float reals[2] = {};
        int v[9] = {};
        int fields = 0;
        int expected = 0;
        Record record;
        if (format == Format::Stat) {
            expected = 12;
            // Each %d stops at the first character that cannot continue its integer and leaves it
            // for the next field: "0Club" gives v[8] = 0, then %63s reads "Club".
            fields = std::fscanf(file, "%63s %d %d %d %d %d %d %d %d %d %63s %63s", name, &v[0], &v[1], &v[2], &v[3],
                                 &v[4], &v[5], &v[6], &v[7], &v[8], weapon, armor);
            // The braces around v and v + 9 form a pointer range, so the vector copies nine
            // integers.
            record = {{name, weapon, armor}, {}, {v, v + 9}};
        } else if (format == Format::Spell) {
            expected = 5;
            fields = std::fscanf(file, "%63s %f %f %d %d", name, &reals[0], &reals[1], &v[0], &v[1]);
            record = {{name}, {reals[0], reals[1]}, {v[0], v[1]}};
        } else {
            expected = 4;
            fields = std::fscanf(file, "%63s %f %f %d", name, &reals[0], &reals[1], &v[0]);
            record = {{name}, {reals[0], reals[1]}, {v[0]}};
        }
        // Only white space was left, as after a final newline. This must come before the count
        // check, which would take EOF for a short scan.
        if (fields == EOF) {
            break;
        }
        if (fields != expected) {
            ADD_FAILURE() << "the C library reads only " << fields << " of " << expected << " fields of record "
                          << records.size() + 1 << ": not a file the formats read cleanly";
            break;
        }
        records.push_back(record);
        // Reading the line's remainder drops free text such as "#blade", so the next scan starts
        // on a new line. fgets returns null when the file ends right after the last field. A stat
        // file stops before that call, matching onlyRecord.
        if (format == Format::Stat || std::fgets(rest, sizeof rest, file) == nullptr) {
            break;
        }
    }
    std::fclose(file);
    return records;
}

struct FormatCase {
    const char* title;
    Format format;
    std::string text;
    std::vector<Record> expected;  // written down; the C library must agree
};

void PrintTo(const FormatCase& formatCase, std::ostream* out)
{
    *out << formatCase.title;
}

// Each expected record lists words, reals and integers in that order. In "Glued 1e+.5E+-7" the
// first real takes "1e+" as 1, the second takes ".5E+" as 0.5, and the integer takes "-7".
const std::vector<FormatCase> formatCases = {
    {"CommentGluedToTheLastInteger", Format::Item, "LongSword 12.0 0.9 120#blade\nClub 4.0 0.5 10\n",
     {{{"LongSword"}, {12.0f, 0.9f}, {120}}, {{"Club"}, {4.0f, 0.5f}, {10}}}},
    {"SemicolonGluedToTheLastInteger", Format::Item, "Smash 8.0 0.5 10;orc\n", {{{"Smash"}, {8.0f, 0.5f}, {10}}}},
    {"IntegerEndsAtItsPoint", Format::Item, "Club 4.0 0.5 120.0\nAxe 1 1 1\n",
     {{{"Club"}, {4.0f, 0.5f}, {120}}, {{"Axe"}, {1.0f, 1.0f}, {1}}}},
    {"IntegerEndsAtItsExponent", Format::Item, "Club 4.0 0.5 1e3\n", {{{"Club"}, {4.0f, 0.5f}, {1}}}},
    {"IntegerEndsBeforeAHexadecimalMark", Format::Item, "Club 4.0 0.5 0x10\n", {{{"Club"}, {4.0f, 0.5f}, {0}}}},
    {"SpellCommentGluedToTheSecondInteger", Format::Spell, "Poison 10.0 1.0 3 3;x\n",
     {{{"Poison"}, {10.0f, 1.0f}, {3, 3}}}},
    {"RealGluedToANegativeReal", Format::Item, "Axe 12.0-0.9 7\n", {{{"Axe"}, {12.0f, -0.9f}, {7}}}},
    {"SecondPointStartsTheNextReal", Format::Item, "Pike 1.5.5 2\n", {{{"Pike"}, {1.5f, 0.5f}, {2}}}},
    {"ExponentThenPoint", Format::Item, "Rod 1e3.5 -0\n", {{{"Rod"}, {1000.0f, 0.5f}, {0}}}},
    {"IntegersGluedBySign", Format::Spell, "Ice 1 2 3-4 rest\n", {{{"Ice"}, {1.0f, 2.0f}, {3, -4}}}},
    {"ExponentMarksWithoutDigits", Format::Item, "Bare 1e 0.8 3\nSigned 1.5E+ 2e- 4\nGlued 1e+.5E+-7\n",
     {{{"Bare"}, {1.0f, 0.8f}, {3}}, {{"Signed"}, {1.5f, 2.0f}, {4}}, {{"Glued"}, {1.0f, 0.5f}, {-7}}}},
    {"SpellExponentMarksEndingLines", Format::Spell, "Ice 2.5e\n1E-\n3 4\n", {{{"Ice"}, {2.5f, 1.0f}, {3, 4}}}},
    {"BarePointsAndSigns", Format::Item, "Odd .5 5. +7\n", {{{"Odd"}, {0.5f, 5.0f}, {7}}}},
    {"GluedRecordOverLinesWithCrLf", Format::Item, "Mace\r\n2.5e1-3 4x\r\nNext 1 2 3\r\n",
     {{{"Mace"}, {25.0f, -3.0f}, {4}}, {{"Next"}, {1.0f, 2.0f}, {3}}}},
    {"StatWeaponGluedToTheLastValue", Format::Stat, "Orc 24 18 12 10 14 120 20 0 0Club HideArmor\n",
     {{{"Orc", "Club", "HideArmor"}, {}, {24, 18, 12, 10, 14, 120, 20, 0, 0}}}},
    {"StatValuesGluedBySigns", Format::Stat, "Orc 1-2+3 4 5 6 7 8 9Club Shield;x\n",
     {{{"Orc", "Club", "Shield;x"}, {}, {1, -2, 3, 4, 5, 6, 7, 8, 9}}}},
};

class FormatText : public testing::TestWithParam<FormatCase> {};

} // namespace

TEST_P(FormatText, ReadsAsTheRecordFormatsReadIt)
{
    const FormatCase& c = GetParam();
    ScratchFolder folder;
    ASSERT_TRUE(folder.write("records.txt", c.text));
    const std::string path = (folder.path() / "records.txt").string();
    // Both readers are checked against the written table rather than against each other, so a
    // failure shows which one strayed and a mistake they share is still caught.
    EXPECT_EQ(readByUs(path, c.format), c.expected);
    EXPECT_EQ(readByTheFormats(path, c.format), c.expected) << "the table must hold what the C library reads";
}

// Titles become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, FormatText, testing::ValuesIn(formatCases),
                         [](const testing::TestParamInfo<FormatCase>& entry) { return std::string(entry.param.title); });
