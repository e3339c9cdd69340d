// datacheck on data folders the tests build: the sprite checked with the game's own loader, each
// refusal named by the rule it broke, and files too large or too broken to list whole.
#include "tools/datacheck/DataCheck.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// An 18-byte header followed by pixelBytes bytes of grey.
std::string tga(std::uint16_t width, std::uint16_t height, std::uint8_t bits, std::size_t pixelBytes,
                std::uint8_t type = 2, std::uint8_t idLength = 0, std::uint8_t mapType = 0, std::uint16_t xOrigin = 0)
{
    // All header bytes start at zero, so the fields not set below, such as the y origin, keep the
    // value 0.
    std::string bytes(18, '\0');
    bytes[0] = static_cast<char>(idLength);
    bytes[1] = static_cast<char>(mapType);
    bytes[2] = static_cast<char>(type);
    // TGA stores its 16-bit fields with the low byte first. A width of 1025 is 0x0401 and becomes
    // 01 in byte 12 and 04 in byte 13.
    bytes[8] = static_cast<char>(xOrigin & 0xff);
    bytes[9] = static_cast<char>(xOrigin >> 8);
    bytes[12] = static_cast<char>(width & 0xff);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xff);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = static_cast<char>(bits);
    // The amount of pixel data is the caller's choice and is not derived from the size, so that a
    // case can declare 2 x 2 pixels and supply 5 bytes where 12 are needed.
    return bytes + std::string(pixelBytes, '\x80');
}

// What datacheck says about flare.tga alone.
std::vector<std::string> spriteProblems(const ScratchFolder& folder)
{
    // A run checks the whole data folder, and these folders hold nothing but the sprite. The lines
    // about other files are therefore filtered out.
    std::vector<std::string> found;
    for (const std::string& problem : DataCheck(folder.path()).run()) {
        if (problem.starts_with("flare.tga")) {
            found.push_back(problem);
        }
    }
    return found;
}

// Every refusal ends with this consequence, so the cases below state only the rule in between.
constexpr const char* Without = "; the particles are drawn without their sprite";

} // namespace

TEST(SpriteCheck, EachRefusedSpriteIsReportedWithTheRuleItBroke)
{
    struct Case {
        const char* what;
        std::string file;
        std::string expected;  // after "flare.tga: refused: "
    };
    // Where a file breaks more than one rule, the message shows which is tested first. The
    // colour-mapped file has type 1, yet the colour map is what gets named. The 1025 x 16 file has
    // no pixel data at all, yet the size limit is named and not the absent data. The bytes needed
    // follow from the header: 64 x 64 pixels of 32 bits are 64 * 64 * 4 = 16384.
    const Case cases[] = {
        {"empty", "", "the file ends inside the 18-byte header (0 bytes)"},
        {"17 bytes", tga(1, 1, 24, 0).substr(0, 17), "the file ends inside the 18-byte header (17 bytes)"},
        {"run-length encoded", tga(1, 1, 24, 3, 10),
         "image type 10 is not 2, uncompressed true-colour (run-length encoded and grey files are not read)"},
        {"grey", tga(1, 1, 8, 1, 3),
         "image type 3 is not 2, uncompressed true-colour (run-length encoded and grey files are not read)"},
        {"colour-mapped", tga(1, 1, 8, 1, 1, 0, 1), "it has a colour map; only true-colour files without one are read"},
        {"image ID", tga(1, 1, 24, 3, 2, 4), "it carries an image ID field; only files without one are read"},
        {"x origin", tga(1, 1, 24, 3, 2, 0, 0, 5), "its x or y origin is not 0"},
        {"zero width", tga(0, 5, 24, 0), "its size is 0 x 5 pixels"},
        {"16 bits", tga(2, 2, 16, 8), "it has 16 bits per pixel; only 24 or 32 are read"},
        {"pixels cut short", tga(2, 2, 24, 5), "the pixel data is cut short: 2 x 2 pixels need 12 bytes, the file holds 5"},
        {"header only", tga(64, 64, 32, 0), "the pixel data is cut short: 64 x 64 pixels need 16384 bytes, the file holds 0"},
        {"past the cap", tga(1025, 16, 24, 0), "1025 x 16 pixels is past the 1024 pixels a side the game loads"},
        // 32768 x 32768 x 4 bytes is 2^32, which a 32-bit size would wrap to 0.
        {"wrapped size", tga(32768, 32768, 32, 4), "32768 x 32768 pixels is past the 1024 pixels a side the game loads"},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps one sprite from standing in for the next.
        ScratchFolder folder;
        EXPECT_TRUE(folder.write("flare.tga", c.file));
        // The comparison is with a list of exactly one line, so a sprite must not be reported for
        // a second rule as well.
        EXPECT_EQ(spriteProblems(folder), std::vector<std::string>{"flare.tga: refused: " + c.expected + Without}) << c.what;
    }
}

TEST(SpriteCheck, ASpriteThatIsNotThereOrNotAFileIsSaidSo)
{
    // Nothing is written here, so the sprite does not exist.
    ScratchFolder missing;
    EXPECT_EQ(spriteProblems(missing),
              std::vector<std::string>{"flare.tga: is missing, so the particles are drawn without their sprite"});
    ScratchFolder folderInstead;
    // A folder of that name does exist, so a check for existence alone would accept it; it needs a
    // message of its own.
    std::filesystem::create_directory(folderInstead.path() / "flare.tga");
    EXPECT_EQ(spriteProblems(folderInstead),
              std::vector<std::string>{"flare.tga: is a folder, not a file, so the particles are drawn without their sprite"});
}

// The sprite is uploaded once per effect and frame: past 512 a side that is worth a warning, which
// alone fails nothing (the game loads sprites up to 1024 a side).
TEST(SpriteCheck, OnlyASpriteLargerThan512ASideIsWarnedAbout)
{
    struct Case {
        std::uint16_t width, height;
        bool warned;
    };
    const Case cases[] = {{512, 2, false}, {2, 512, false}, {513, 1, true}, {1, 513, true}, {1024, 1024, true}};
    for (const Case& c : cases) {
        ScratchFolder folder;
        EXPECT_TRUE(folder.copyFrom(VANTREL_DATA));
        EXPECT_TRUE(folder.write("flare.tga", tga(c.width, c.height, 24, std::size_t{c.width} * c.height * 3)));
        const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
        const std::vector<std::string> expected =
            c.warned ? std::vector<std::string>{"flare.tga: " + size +
                                                " pixels is larger than 512 a side; every frame uploads it once per effect"}
                     : std::vector<std::string>{};
        DataCheck check(folder.path());
        EXPECT_EQ(check.run(), expected) << size;
        EXPECT_FALSE(check.foundProblems()) << size << ": a warning alone is no problem";
    }
}

TEST(TokenDisplay, TokensPastSixtyCharactersAreCutWithTheirLength)
{
    // Sixty characters are the longest token shown whole. At 61 the first 60 are kept and the full
    // length is added; the quotes count towards neither.
    EXPECT_EQ(DataCheck::shown(std::string(60, 'n')), "\"" + std::string(60, 'n') + "\"");
    EXPECT_EQ(DataCheck::shown(std::string(61, 'n')), "\"" + std::string(60, 'n') + "...\" (61 characters)");
}

// A file past the size limit is reported, and its records before the limit still count.
TEST(TextFileCheck, AFilePastTheLimitIsTooLargeAndItsFirstRecordsCount)
{
    ScratchFolder folder;
    EXPECT_TRUE(folder.copyFrom(VANTREL_DATA));
    std::string weapons = "LongSword 12.0 0.9 120\nClub 9.0 0.8 10\n";
    // Padded with blanks to 64 bytes, the filler passes the limit in a fifth of the records that
    // its shortest form takes, each of them a problem the check finds.
    const std::string filler = "Filler 1 1 1" + std::string(51, ' ') + "\n";
    while (weapons.size() <= 4u * 1024 * 1024) {
        weapons += filler;
    }
    EXPECT_TRUE(folder.write("items/weapon.txt", weapons));
    // The repeats of "Filler" are expected; past the listing limit they are counted instead.
    std::vector<std::string> weaponProblems;
    for (const std::string& problem : DataCheck(folder.path()).run()) {
        const bool repeat = problem.starts_with("items/weapon.txt:") &&
                            problem.find("duplicate weapon \"Filler\"") != std::string::npos;
        const bool counted = problem.starts_with("items/weapon.txt: ") &&
                             problem.ends_with(" more problems like those above, not listed");
        if (!repeat && !counted) {
            weaponProblems.push_back(problem);
        }
    }
    EXPECT_EQ(weaponProblems, std::vector<std::string>{"items/weapon.txt: is too large (" + std::to_string(weapons.size()) +
                                                       " bytes): the game reads only its first 4194304 bytes, up to the "
                                                       "last line break among them"});
}

// A file of thousands of broken lines gets its first thousand problems listed and the rest
// counted, and the problems of the other files still show.
TEST(TextFileCheck, ProblemsPastTheLimitOfAFileAreCounted)
{
    ScratchFolder folder;
    EXPECT_TRUE(folder.copyFrom(VANTREL_DATA));
    // Each attack appears once and correctly, so the repeats added below are all there is to
    // report in this file.
    std::string attacks = "Slash 1 1 1\nCrossSlash 1 1 1\nSmash 1 1 1\nBite 1 1 1\n";
    // Five repeats more than are listed, which is where the 5 in the expected count comes from.
    for (std::size_t i = 0; i < DataCheck::LineProblemLimit + 5; ++i) {
        attacks += "Slash 2 2 2\n";
    }
    EXPECT_TRUE(folder.write("moves/attack.txt", attacks));
    // One bad value gives two findings: the Shield record is skipped, and then the battle set-up
    // lacks a Shield.
    EXPECT_TRUE(folder.write("items/armor.txt", "HideArmor 1 1 1\nShield 1 1 x\n"));
    std::size_t duplicates = 0;
    std::vector<std::string> others;
    for (const std::string& problem : DataCheck(folder.path()).run()) {
        if (problem.starts_with("moves/attack.txt:") && problem.find("duplicate attack \"Slash\"") != std::string::npos) {
            ++duplicates;
        } else {
            // Everything but the repeats is kept in the order it was reported, which the
            // comparison at the end checks too.
            others.push_back(problem);
        }
    }
    // Exactly the limit: one line fewer or more would mean that listing and counting overlap or
    // leave a gap.
    EXPECT_EQ(duplicates, DataCheck::LineProblemLimit);
    // The findings on the armour file are listed in full although the attack file ran past its
    // limit, so the limit applies to each file by itself.
    const std::vector<std::string> expected{
        "items/armor.txt:2: record \"Shield\" skipped: value3 \"x\" is not an integer",
        "items/armor.txt: no armour \"Shield\", which the battle set-up needs",
        "moves/attack.txt: 5 more problems like those above, not listed",
    };
    EXPECT_EQ(others, expected);
}

// Past the listing limit, warnings are counted as warnings: a file of glued numbers alone still
// passes, and a mix says how many of each were left out.
TEST(TextFileCheck, WarningsPastTheLimitAreCountedAsWarnings)
{
    // The numbers are those beyond the limit; the loops below add the lines that fill it.
    struct Case {
        const char* what;
        std::size_t warnings, problems;  // unlisted lines of each kind
        std::string countLine;
        bool failed;
    };
    const Case cases[] = {
        {"warnings alone", 3, 0, "moves/attack.txt: 3 more warnings like those above, not listed", false},
        {"both", 2, 4, "moves/attack.txt: 4 more problems and 2 warnings like those above, not listed", true},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        EXPECT_TRUE(folder.copyFrom(VANTREL_DATA));
        std::string attacks = "Slash 1 1 1\nCrossSlash 1 1 1\nSmash 1 1 1\nBite 1 1 1\n";
        // The warnings come first and use up the whole limit, so the problems added after them all
        // fall among the unlisted lines.
        for (std::size_t i = 0; i < DataCheck::LineProblemLimit + c.warnings; ++i) {
            // The index makes every name new, so these lines are not duplicates. The ";x" glued to
            // the last number is what earns the warning.
            attacks += "Glued" + std::to_string(i) + " 1 1 1;x\n";
        }
        for (std::size_t i = 0; i < c.problems; ++i) {
            attacks += "Slash 2 2 2\n";
        }
        EXPECT_TRUE(folder.write("moves/attack.txt", attacks));
        DataCheck check(folder.path());
        const std::vector<std::string> found = check.run();
        // The listed lines plus a single counting line, even when both kinds were left out.
        EXPECT_EQ(found.size(), DataCheck::LineProblemLimit + 1) << c.what;
        // Calling back() on an empty vector is undefined, so an empty result is compared as an
        // empty string and fails in the ordinary way.
        EXPECT_EQ(found.empty() ? std::string() : found.back(), c.countLine) << c.what;
        // In the mixed case no listed line is a problem; the failure comes from problems that were
        // only counted.
        EXPECT_EQ(check.foundProblems(), c.failed) << c.what;
    }
}

// What the game reads well passes, and what it reads otherwise than it looks is shown with the
// bytes that make the difference.
TEST(TextFileCheck, InvisibleDifferencesAreShownAndAgreeWithTheGame)
{
    struct Case {
        const char* what;
        const char* file;
        std::string text;
        std::vector<std::string> expected;
        bool failed;
    };
    // A name, nine numbers, a weapon and an armour, with runs of blanks between the groups. Cases
    // add line ends or a byte order mark to it.
    const std::string stat = "Orc  24 18 12 10 14  120 20  0 0  Club HideArmor";
    // A CR alone is harmless in the stat file, where it only separates values, but not in the
    // weapon file, where it breaks no line and Club is lost with the rest of LongSword's line. The
    // enemy that carries the Club is then reported too. The value 1e-50 lies below the smallest
    // float, about 1.4e-45, and so becomes 0, while "0e5" is a true zero and gets no warning. The
    // literal before "Armor" is split because the A would otherwise be read as another hex digit.
    const Case cases[] = {
        {"stat line ended by CR alone", "enemies/orc/stat.txt", stat + "\r", {}, false},
        {"stat lines broken by CR alone", "enemies/orc/stat.txt", "Orc 24 18 12 10 14\r120 20 0 0\rClub HideArmor\r", {}, false},
        {"weapons broken by CR alone", "items/weapon.txt",
         "LongSword 12.0 0.90 120 the blade\rClub 9.0 0.80 10\r\n",
         {"items/weapon.txt:1: \"Club\" follows a CR alone, which the game does not read as a line break: it is "
          "skipped with the text after record \"LongSword\"; save the file with LF or CR LF line breaks",
          "enemies/orc/stat.txt:1: weapon \"Club\" is not in items/weapon.txt"},
         true},
        {"byte order mark", "enemies/orc/stat.txt", "\xef\xbb\xbf" + stat + "\n",
         {"enemies/orc/stat.txt:1: the enemy is named \"\\xef\\xbb\\xbfOrc\"; the battle set-up needs \"Orc\""}, true},
        {"no-break space and a stray byte", "enemies/orc/stat.txt",
         "Orc 24 18 12 10 14 120 20 0 0 Club\xc2\xa0 Hide\xa0" "Armor\n",
         {"enemies/orc/stat.txt:1: weapon \"Club\\xc2\\xa0\" is not in items/weapon.txt",
          "enemies/orc/stat.txt:1: armour \"Hide\\xa0Armor\" is not in items/armor.txt"},
         true},
        {"letters beyond ASCII stay as written", "enemies/orc/spell.txt", "Curse\nH\xc3\xa9x\u2003\n",
         {"enemies/orc/spell.txt:2: spell \"H\xc3\xa9x\\xe2\\x80\\x83\" is not in moves/spell.txt"}, true},
        {"a value written non-zero that reads as 0", "items/weapon.txt",
         "LongSword 1e-50 0.90 120\nClub -0.00000000000000000000000000000000000000000000001 0.8 10\nStaff 0e5 0.0 0\n",
         {"items/weapon.txt:1: \"1e-50\" is too small for a float and reads as 0; write 0 if that is meant",
          "items/weapon.txt:2: \"-0.00000000000000000000000000000000000000000000001\" is too small for a float and reads "
          "as 0; write 0 if that is meant"},
         false},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        EXPECT_TRUE(folder.copyFrom(VANTREL_DATA));
        // Only one file is replaced, so each expected line comes from that text or from what
        // depends on it in the other files.
        EXPECT_TRUE(folder.write(c.file, c.text));
        DataCheck check(folder.path());
        EXPECT_EQ(check.run(), c.expected) << c.what;
        // Compared apart from the list, because a case may have findings and still not fail: the
        // values too small for a float are warnings.
        EXPECT_EQ(check.foundProblems(), c.failed) << c.what;
    }
}
