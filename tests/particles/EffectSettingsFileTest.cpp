// Effect settings files: every setting's range, the messages a person sees for each kind of
// mistake, writing and reading back, and giving a file's settings to the game's effects.
#include "particles/EffectSettingsFile.h"

#include "base/Constants.h"
#include "base/MessageText.h"
#include "particles/EffectTable.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WorkingDirectory.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// A value as a failing assertion shows it: its numbers and its path.
void PrintTo(const SettingValue& value, std::ostream* out)
{
    *out << "{" << value.numbers[0] << " " << value.numbers[1] << " " << value.numbers[2] << " '" << value.path << "'}";
}

namespace {

// The game's effect names, in the table's order: what the game reads a settings file against.
const std::span<const std::string_view> Names = EffectTable::names();

// The place of the named effect among Names.
std::size_t placeOf(std::string_view name) { return EffectTable::indexOf(*EffectTable::named(name)); }

// The game's effects fresh from their presets, one per row of the table, in its order.
struct Presets {
    // The lambda runs at once, so each Presets owns a new set of effects. A test can therefore
    // tune one Presets and hold a second one beside it as the untouched reference. Place i here
    // matches Names[i], which the lookups below rely on.
    std::vector<std::unique_ptr<Effect>> made = [] {
        std::vector<std::unique_ptr<Effect>> effects;
        for (const EffectRow& row : EffectTable::rows()) {
            effects.push_back(row.fresh());
        }
        return effects;
    }();

    // placeOf dereferences what the table returns for the name without checking it, so the name
    // has to be one the table holds, spelt as in a settings file ("spark-trail").
    Effect& named(std::string_view name) { return *made[placeOf(name)]; }

    // The pointers are in table order, as applyTo needs them to match a file's effects by place.
    // They still belong to made, so they must not outlive this object.
    std::vector<Effect*> all()
    {
        std::vector<Effect*> effects;
        for (const auto& effect : made) {
            effects.push_back(effect.get());
        }
        return effects;
    }

    // A copy of the current settings, one entry per effect, so values()[placeOf("flame")] is the
    // flame's. Changing the copy leaves the effects alone, which lets a test edit it into the
    // values it wants written.
    std::vector<EffectSettingValues> values()
    {
        std::vector<EffectSettingValues> values;
        for (const auto& effect : made) {
            values.push_back(settingValuesOf(*effect));
        }
        return values;
    }
};

// The effects' names as the reader lists them in a message.
std::string everyName()
{
    std::string names;
    for (const std::string_view name : Names) {
        // The separator goes before a name unless the list is still empty, so two names "a" and
        // "b" give "a, b" with no trailing comma.
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    return names;
}

// The name "tuned.txt" opens the messages, and no file of that name is read. A sprite named in the
// text is still looked up in the working directory, so tests with sprite lines use the fixture
// below.
EffectSettingsFile parsed(const std::string& text) { return EffectSettingsFile::parse("tuned.txt", text, Names); }

// A folder holding the game's sprite, made the working directory as the data folder is.
class EffectSettingsInDataFolder : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so inside gives the working directory back before
    // folder goes. Swapping the two would destroy the folder while the process still stands in it.
    ScratchFolder folder;
    std::unique_ptr<WorkingDirectory> inside;

    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        // This comes before the change of working directory, so the path is still resolved from
        // where the program started. If the file can't be opened, nothing is copied and bytes
        // stays empty, which the assertion below catches.
        std::ifstream sprite(VANTREL_DATA "/flare.tga", std::ios::binary);
        std::ostringstream bytes;
        bytes << sprite.rdbuf();
        ASSERT_FALSE(bytes.str().empty()) << "no sprite at " VANTREL_DATA "/flare.tga";
        ASSERT_TRUE(folder.write("flare.tga", bytes.str()));
        // The same picture under a second name, one folder down: it loads as flare.tga does, so a
        // changed sprite shows in its name. The folder made for it also serves as the sprite path
        // that is not a regular file.
        ASSERT_TRUE(folder.write("sprites/spark.tga", bytes.str()));
        // This file exists and is a regular file, so a line naming it gets past those checks and
        // fails at loading.
        ASSERT_TRUE(folder.write("broken.tga", "not a picture"));
        inside = std::make_unique<WorkingDirectory>(folder.path());
        ASSERT_TRUE(inside->ok());
    }
};

// The text of a number of a component, at a value.
std::string written(const SettingComponent& component, double value)
{
    // A whole number goes through long long because std::to_string of a double would give
    // "300.000000", and the reader takes whole numbers in digits alone. A real is narrowed to
    // float first, since that is the precision in which a setting is held.
    return component.kind == SettingKind::Integer ? std::to_string(static_cast<long long>(value))
                                                  : EffectSettingsFile::realText(static_cast<float>(value));
}

// Just past a bound: the next whole number, or the next float away from the range.
double pastBound(const SettingComponent& component, double bound, double away)
{
    // For a whole number, away is the step itself: a rate bound of 20000 with away 1 gives 20001,
    // and a bound of 0 with away -1 gives -1.
    if (component.kind == SettingKind::Integer) {
        return bound + away;
    }
    // Multiplying by INFINITY turns the sign of away into a direction, so away must not be 0,
    // which would give NaN. From 1000 upwards the next float is about 1000.00006. The step is
    // taken from the float nearest the bound: for 0.001 that float lies slightly above it, and the
    // one below it, about 0.00099999993, is out of range.
    return static_cast<double>(std::nextafter(static_cast<float>(bound), static_cast<float>(away) * INFINITY));
}

TEST_F(EffectSettingsInDataFolder, EveryNumberIsAcceptedAtItsBoundsAndRefusedPastThem)
{
    for (const EffectSetting& row : EffectSettingTable) {
        // A path's bound counts characters, so there is no number to write at it. The mistakes
        // test covers the length limit instead.
        if (row.components[0].kind == SettingKind::Path) {
            continue;
        }
        // One component at a time takes the value under test while the others stay at their
        // minimum, so a refusal can only come from that component. It also means components are
        // judged separately: with jitter's min at 10000 and its max at -10000, the line must still
        // be accepted.
        for (std::size_t part = 0; part < row.count; ++part) {
            const SettingComponent& component = row.components[part];
            const auto line = [&](double value) {
                std::string text = std::string("aura.") + row.name;
                for (std::size_t i = 0; i < row.count; ++i) {
                    text += " " + (i == part ? written(component, value) : written(row.components[i], row.components[i].min));
                }
                return text;
            };
            for (const double bound : {component.min, component.max}) {
                const EffectSettingsFile file = parsed(line(bound));
                ASSERT_TRUE(file.ok()) << line(bound) << ": " << file.problems.front();
                ASSERT_EQ(file.entries.size(), 1u);
                // A real comes back as the double of its nearest float, so 0.001 is expected as
                // 0.001f widened and would not equal the double 0.001. A whole number has to match
                // exactly.
                EXPECT_EQ(file.entries[0].value.numbers[part],
                          component.kind == SettingKind::Integer ? bound : static_cast<double>(static_cast<float>(bound)))
                    << line(bound);
            }
            // The second number is the direction out of the range, down from the minimum and up
            // from the maximum.
            for (const auto& [bound, away] : {std::pair{component.min, -1.0}, std::pair{component.max, 1.0}}) {
                const std::string text = line(pastBound(component, bound, away));
                const EffectSettingsFile file = parsed(text);
                // The size has to be asserted before problems[0] is read. Exactly one problem is
                // wanted, because the other components on the line are within range.
                ASSERT_EQ(file.problems.size(), 1u) << text << " was accepted";
                EXPECT_NE(file.problems[0].find("tuned.txt:1: aura." + std::string(row.name) + ": "), std::string::npos)
                    << file.problems[0];
                EXPECT_NE(file.problems[0].find(" is outside "), std::string::npos) << file.problems[0];
                EXPECT_TRUE(file.entries.empty());
            }
        }
    }
}

TEST_F(EffectSettingsInDataFolder, EachMistakeIsNamedWithItsLine)
{
    struct Case {
        std::string text;
        std::string problem;  // the only one expected; empty when the text is sound
    };
    // One character past the limit. The expected message quotes the first 60 characters and spells
    // out 129 and 128, so it goes with a limit of 128.
    const std::string longPath(constants::SpritePathLimit + 1, 'a');
    // The first two texts are sound and pin what is allowed: blank lines, tabs, a carriage return,
    // comments after a blank, no final line break, and numbers such as +300, -1e1, .5 and 2. with
    // the last one a real. In the glued cases the message quotes the longest leading number, so
    // "1e" gives "1" and "2.5#fast" gives "2.5", which shows that # needs a blank before it. The
    // literal ending in \xa0 is split before "2" because the hex escape would otherwise take that
    // digit in as well.
    const Case cases[] = {
        {"# tuned\n\n  flame.speed 2.5   # faster\r\n\taura.start-colour 0 0.5 1\n", ""},
        {"flame.rate +300\nflame.gravity -1e1 .5 2.\nfireball.sprite sprites/spark.tga\n", ""},
        {"\nflme.speed 2", "tuned.txt:2: no effect is named \"flme\"; the effects are " + everyName()},
        {"flame.sped 2", "tuned.txt:1: flame has no setting \"sped\"; the settings are position, direction, spread, "
                         "rate, jitter, speed, gravity, velocity, start-size, end-size, start-alpha, end-alpha, "
                         "start-colour, end-colour, sprite, life, duration"},
        {"speed 2", "tuned.txt:1: \"speed\" does not name an effect's setting; write the effect, a point and the "
                    "setting, then its values"},
        {"flame.life 1\naura.life 1\n# again\nflame.life 2\n",
         "tuned.txt:4: flame.life is set again; line 1 set it first"},
        {"flame.speed 2.5#fast", "tuned.txt:1: flame.speed: \"2.5#fast\" is a number glued to what follows it; put a "
                                 "blank after \"2.5\" (world units per second)"},
        {"flame.position 1.0-0.5 0", "tuned.txt:1: flame.position: x \"1.0-0.5\" is a number glued to what follows "
                                     "it; put a blank after \"1.0\" (world units)"},
        {"flame.rate 10x5", "tuned.txt:1: flame.rate: \"10x5\" is a number glued to what follows it; put a blank "
                            "after \"10\" (particles per second)"},
        {"flame.speed 0x10", "tuned.txt:1: flame.speed: \"0x10\" is hexadecimal; numbers are written in decimal "
                             "(world units per second)"},
        {"flame.speed inf", "tuned.txt:1: flame.speed: \"inf\" is not a number (world units per second)"},
        {"flame.speed nan", "tuned.txt:1: flame.speed: \"nan\" is not a number (world units per second)"},
        {"flame.speed 1e", "tuned.txt:1: flame.speed: \"1e\" is a number glued to what follows it; put a blank "
                           "after \"1\" (world units per second)"},
        {"flame.speed 1e50", "tuned.txt:1: flame.speed: \"1e50\" cannot be held as a float; it is outside 0 to 1000 "
                             "(world units per second)"},
        {"flame.rate 300.5", "tuned.txt:1: flame.rate: \"300.5\" is not a whole number in digits alone (particles "
                             "per second)"},
        {"flame.rate 3e2", "tuned.txt:1: flame.rate: \"3e2\" is not a whole number in digits alone (particles per "
                           "second)"},
        {"flame.rate 99999999999999999999", "tuned.txt:1: flame.rate: \"99999999999999999999\" is outside 0 to 20000 "
                                            "(particles per second)"},
        {"flame.position 1 2", "tuned.txt:1: flame.position takes 3 numbers (x y z), not 2"},
        {"flame.speed 1 2", "tuned.txt:1: flame.speed takes one number, not 2"},
        {"flame.speed", "tuned.txt:1: flame.speed takes one number, not 0"},
        {"flame.jitter -10 10", "tuned.txt:1: flame.jitter takes 3 numbers (min max divisor), not 2"},
        {"flame.jitter -10 10 0", "tuned.txt:1: flame.jitter: divisor \"0\" is outside 0.01 to 100000 (steps, "
                                  "steps, steps per world unit)"},
        {"flame.life 0", "tuned.txt:1: flame.life: \"0\" is outside 0.001 to 60 (seconds)"},
        {"flame.sprite a.tga b.tga", "tuned.txt:1: flame.sprite takes one file name, not 2"},
        {"flame.sprite ../flare.tga", "tuned.txt:1: flame.sprite: \"../flare.tga\" holds \"..\"; a sprite's path "
                                      "goes straight down the data folder"},
        {"flame.sprite /etc/flare.tga", "tuned.txt:1: flame.sprite: \"/etc/flare.tga\" is not relative to the data "
                                        "folder"},
        {"flame.sprite sprites//spark.tga", "tuned.txt:1: flame.sprite: \"sprites//spark.tga\" has an empty folder "
                                            "name"},
        {"flame.sprite sprites\\spark.tga", "tuned.txt:1: flame.sprite: \"sprites\\\\spark.tga\" holds '\\\\'; a "
                                            "sprite's path is letters, digits, '-', '_', '.' and '/'"},
        {"flame.sprite " + longPath, "tuned.txt:1: flame.sprite: \"" + longPath.substr(0, 60) +
                                         "...\" (129 characters) is longer than 128 characters"},
        {"flame.sprite none.tga", "tuned.txt:1: flame.sprite: \"none.tga\" is not in the data folder"},
        {"flame.sprite sprites", "tuned.txt:1: flame.sprite: \"sprites\" is not a regular file"},
        {"flame.sprite broken.tga", "tuned.txt:1: flame.sprite: \"broken.tga\" is not a sprite the game loads (an "
                                    "uncompressed 24- or 32-bit TGA; datacheck tells why)"},
        {"fl\x1b[2Jame.speed 2", "tuned.txt:1: no effect is named \"fl\\x1b[2Jame\"; the effects are " + everyName()},
        {"flame.speed\xc2\xa0" "2", "tuned.txt:1: flame has no setting \"speed\\xc2\\xa02\"; the settings are "
                                    "position, direction, spread, rate, jitter, speed, gravity, velocity, start-size, "
                                    "end-size, start-alpha, end-alpha, start-colour, end-colour, sprite, life, "
                                    "duration"},
    };
    for (const Case& c : cases) {
        const EffectSettingsFile file = parsed(c.text);
        if (c.problem.empty()) {
            EXPECT_TRUE(file.ok()) << c.text << "\n" << (file.ok() ? "" : file.problems.front());
        } else {
            // A wrong count ends the whole test here, since the next line reads problems[0]; the
            // cases after it are then not run. The full text is compared, so rewording a message
            // in the reader means changing the table above too.
            ASSERT_EQ(file.problems.size(), 1u) << c.text << " gave " << file.problems.size() << " problems";
            EXPECT_EQ(file.problems[0], c.problem) << c.text;
        }
    }
}

TEST(EffectSettingsFile, EveryBadLineIsReportedAndOnlyGoodLinesAreKept)
{
    const EffectSettingsFile file = parsed("flame.speed 2\nflame.speed x\naura.life 0\naura.life 2\n");
    ASSERT_EQ(file.problems.size(), 2u);
    // "tuned.txt:2:" is 12 characters long, so this compares the file name and line number and
    // leaves the wording to the test above.
    EXPECT_EQ(file.problems[0].substr(0, 12), "tuned.txt:2:");
    EXPECT_EQ(file.problems[1].substr(0, 12), "tuned.txt:3:");
    ASSERT_EQ(file.entries.size(), 2u);
    EXPECT_EQ(file.entries[0].line, 1);
    EXPECT_EQ(file.entries[1].line, 4);

    // A file of nothing but mistakes lists the first ones and counts the rest.
    std::string mistakes;
    // Each "x" line is one mistake, seven more than the reader lists. The result is the listed
    // ones plus a closing line that counts the other 7, hence the limit + 1 below.
    for (std::size_t i = 0; i < constants::EffectSettingsProblemLimit + 7; ++i) {
        mistakes += "x\n";
    }
    const EffectSettingsFile many = parsed(mistakes);
    ASSERT_EQ(many.problems.size(), constants::EffectSettingsProblemLimit + 1);
    EXPECT_EQ(many.problems.back(), "tuned.txt: 7 more lines with a problem are not listed");
}

TEST(EffectSettingsFile, AFileThatCannotBeReadIsRefusedWhole)
{
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    // Writing a file inside it creates the directory that the "/folder" case then tries to read as
    // a settings file.
    ASSERT_TRUE(folder.write("folder/inside.txt", ""));
    // Past the cap by a byte, every line sound: refused whole, never cut at the cap.
    std::string huge;
    while (huge.size() <= constants::EffectSettingsLimit) {
        huge += "# a long comment line that says nothing at all, again and again and again\n";
    }
    // The loop ends with at least limit + 1 bytes, so this can only shorten the text. The cut
    // falls within or at the end of a comment line, and what remains still starts with #, so size
    // is the one thing wrong with the file.
    huge.resize(constants::EffectSettingsLimit + 1, '#');
    ASSERT_TRUE(folder.write("huge.txt", huge));
    std::string atLimit = "flame.speed 2\n";
    // Here resize pads: the # characters form one long comment as the second line and bring the
    // file to exactly the limit. It must be read, with flame.speed as its single entry.
    atLimit.resize(constants::EffectSettingsLimit, '#');
    ASSERT_TRUE(folder.write("limit.txt", atLimit));
    const std::string base = folder.path().string();
    // Messages come out escaped, and the scratch folder's path is not known beforehand. Passing
    // the expected text through the same function keeps the comparison true when that path holds a
    // character that escaping changes.
    const auto said = [](const std::string& message) { return messagetext::escaped(message); };
    struct Case {
        std::string path;
        std::string problem;
    };
    const Case cases[] = {
        {base + "/none.txt", said("cannot read the effect settings '" + base + "/none.txt': there is no such file")},
        {base + "/folder", said("cannot read the effect settings '" + base +
                                "/folder': it is not a regular file (a folder, pipe or device)")},
        {base + "/huge.txt", said(base + "/huge.txt: the effect settings file is larger than 64 KiB, far more than "
                                         "every setting of every effect takes; it is not read")},
        {base + "/limit.txt", ""},
    };
    for (const Case& c : cases) {
        const EffectSettingsFile file = EffectSettingsFile::read(c.path, Names);
        if (c.problem.empty()) {
            EXPECT_TRUE(file.ok()) << c.path << ": " << file.problems.front();
            EXPECT_EQ(file.entries.size(), 1u) << c.path;
        } else {
            ASSERT_EQ(file.problems.size(), 1u) << c.path;
            EXPECT_EQ(file.problems[0], c.problem);
            // A file that is refused gives no settings at all, unlike a bad line, which leaves the
            // good lines in place.
            EXPECT_TRUE(file.entries.empty());
        }
    }
}

TEST_F(EffectSettingsInDataFolder, WrittenValuesReadBackBitForBit)
{
    Presets presets;
    std::vector<EffectSettingValues> values = presets.values();
    // Floats whose shortest text is long or odd: a third, the float just above a bound, a negative
    // zero, the smallest step above zero, a large whole float.
    const std::size_t position = 0;
    const std::size_t speed = 5;
    const std::size_t life = 15;
    // The places are written as numbers, so these checks stop the test if the table of settings is
    // reordered, before a value is put into the wrong setting.
    ASSERT_STREQ(EffectSettingTable[position].name, "position");
    ASSERT_STREQ(EffectSettingTable[speed].name, "speed");
    ASSERT_STREQ(EffectSettingTable[life].name, "life");
    // The third number is the float just below 999, written as 998.99994. The -0.0 is there for
    // its sign, which an ordinary comparison with 0 would not miss.
    values[placeOf("flame")][position].numbers = {static_cast<double>(1.0f / 3.0f), -0.0,
                                                  static_cast<double>(std::nextafter(999.0f, 0.0f))};
    values[placeOf("explosion")][speed].numbers[0] = static_cast<double>(0.1f);
    values[placeOf("spark-trail")][life].numbers[0] = static_cast<double>(std::nextafter(0.001f, 1.0f));
    // The smallest positive float, about 1.4e-45, lies within speed's range of 0 to 1000. The
    // reader has to take it as it is, neither rounding it to 0 nor refusing it as too small to
    // hold.
    values[placeOf("fireball")][speed].numbers[0] = static_cast<double>(std::numeric_limits<float>::denorm_min());
    values[placeOf("aura")][position].numbers = {-1000.0, static_cast<double>(123456.0f / 1024.0f),
                                                 static_cast<double>(7e-3f)};

    // Bits are compared because -0.0 == 0.0 is true, so a sign lost on the way would pass an
    // ordinary comparison. The paths are not part of the bits.
    const auto bitsOf = [](const EffectSettingValues& all) {
        std::vector<std::uint32_t> bits;
        for (const SettingValue& value : all) {
            for (const double number : value.numbers) {
                bits.push_back(std::bit_cast<std::uint32_t>(static_cast<float>(number)));
            }
        }
        return bits;
    };
    // The effects in presets were not touched, since the edits went into the copy, so this still
    // gives the preset values. They are what writeChanged compares with and what valuesFor starts
    // from.
    const std::vector<EffectSettingValues> fresh = presets.values();
    for (const std::string& text :
         {EffectSettingsFile::writeEvery(Names, values), EffectSettingsFile::writeChanged(Names, values, fresh)}) {
        const EffectSettingsFile file = parsed(text);
        ASSERT_TRUE(file.ok()) << text << "\n" << file.problems.front();
        for (std::size_t effect = 0; effect < Names.size(); ++effect) {
            // The text from writeChanged leaves out the settings equal to the presets, so
            // valuesFor has to fill those in from fresh. With the text from writeEvery, the file
            // itself supplies them.
            const EffectSettingValues back = file.valuesFor(effect, fresh[effect]);
            EXPECT_EQ(bitsOf(back), bitsOf(values[effect])) << Names[effect] << " from\n" << text;
            EXPECT_EQ(back, values[effect]) << Names[effect];
        }
    }
    // Only what differs is written: the five lines changed above and the header.
    const std::string changed = EffectSettingsFile::writeChanged(Names, values, fresh);
    // A setting takes one line however many of its numbers changed: flame.position and
    // aura.position, explosion.speed and fireball.speed, and spark-trail.life make five.
    EXPECT_EQ(parsed(changed).entries.size(), 5u) << changed;
    EXPECT_NE(changed.find("flame.position 0.33333334 -0 998.99994\n"), std::string::npos) << changed;
    // 0.1f is really about 0.1000000015, but the writer gives the shortest text that reads back as
    // the same float.
    EXPECT_NE(changed.find("explosion.speed 0.1\n"), std::string::npos) << changed;
    const std::string unchanged = EffectSettingsFile::writeChanged(Names, fresh, fresh);
    // The header must read as comments, or this text would not parse to an empty list of entries.
    EXPECT_TRUE(parsed(unchanged).entries.empty()) << "unchanged effects should write no setting:\n" << unchanged;
}

TEST(EffectSettingsFile, AFileThatNamesNothingLeavesEveryPresetAsItWas)
{
    Presets tuned;
    Presets fresh;
    const EffectSettingsFile file = parsed("# nothing yet\n\n   \r\n");
    ASSERT_TRUE(file.ok());
    // applyTo returns the problems it met, so an empty list means success.
    EXPECT_TRUE(file.applyTo(tuned.all()).empty());
    EXPECT_EQ(tuned.values(), fresh.values());
    const auto after = tuned.all();
    const auto before = fresh.all();
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Neither of these is a setting, so the comparison of values above can't see them. Giving
        // a position can move previousPosition along with it, which must not happen for an effect
        // that the file does not name.
        EXPECT_EQ(after[i]->emitter.previousPosition, before[i]->emitter.previousPosition) << Names[i];
        EXPECT_EQ(after[i]->emitter.stopped, before[i]->emitter.stopped) << Names[i];
    }
}

// The table hands a settings file the game's own effects under their names, row by row: each
// effect takes the lines that name it and no other's.
TEST(EffectSettingsFile, TheTablesNamesAndEffectsGiveEachLineToTheGamesEffectOfThatName)
{
    // These are the effects the whole program shares, unlike a Presets, so whatever is changed
    // here lasts beyond the test. That is why the values are saved in before and given back at the
    // end.
    const std::span<Effect* const> effects = EffectTable::effects();
    const std::span<const EffectRow> rows = EffectTable::rows();
    ASSERT_EQ(effects.size(), rows.size());
    ASSERT_EQ(Names.size(), rows.size());
    const std::size_t rate = 3;
    ASSERT_STREQ(EffectSettingTable[rate].name, "rate");
    std::string text;
    std::vector<EffectSettingValues> before;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(Names[i], rows[i].name);
        // Addresses are compared, not values: the list must lead to the very object in the row,
        // because a copy would take the settings without the game seeing them.
        EXPECT_EQ(effects[i], &rows[i].effect) << rows[i].name;
        // Each row gets a rate of its own, 100 for the first, 101 for the second and so on, so a
        // line that reached the wrong effect would show.
        text += std::string(rows[i].name) + ".rate " + std::to_string(100 + i) + "\n";
        before.push_back(settingValuesOf(rows[i].effect));
    }
    const EffectSettingsFile file = parsed(text);
    ASSERT_TRUE(file.ok()) << file.problems.front();
    // From here on the checks are EXPECTs, so a failure does not leave the test before the loop
    // below has restored the effects. The ASSERTs stand above, where nothing has been changed yet.
    EXPECT_TRUE(file.applyTo(effects).empty());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].effect.emitter.rate, 100 + i) << rows[i].name;
        EXPECT_TRUE(giveSettingValues(rows[i].effect, before[i])) << rows[i].name;  // the game's presets again
    }
}

TEST_F(EffectSettingsInDataFolder, AFileGivesWhatItNamesAndNothingElseAndThePresetsUndoIt)
{
    Presets tuned;
    Presets fresh;
    const EffectSettingsFile file =
        parsed("fireball.position 1 2 3\nexplosion.position -2 0 0\naura.end-colour 0 0 1\naura.rate 50\n"
               "flame.jitter -5 5 20\nspark-trail.sprite sprites/spark.tga\n");
    ASSERT_TRUE(file.ok()) << file.problems.front();
    EXPECT_TRUE(file.applyTo(tuned.all()).empty());
    std::vector<EffectSettingValues> expected = fresh.values();
    for (std::size_t effect = 0; effect < Names.size(); ++effect) {
        // Lays the file's lines over the preset values. Comparing the result with all the tuned
        // values checks both halves at once: the named settings arrived, and the others stayed at
        // their presets.
        expected[effect] = file.valuesFor(effect, expected[effect]);
    }
    EXPECT_EQ(tuned.values(), expected);
    EXPECT_EQ(tuned.named("aura").emitter.colorEnd, (Vec3{0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(tuned.named("aura").emitter.rate, 50u);
    EXPECT_EQ(tuned.named("flame").emitter.jitterDivisor, 20.0f);
    EXPECT_EQ(tuned.named("spark-trail").emitter.spriteFile, "sprites/spark.tga");
    // spark.tga holds the same bytes as flare.tga, so the width shows that the emitter has a
    // picture, while the file name above shows which one it was given.
    EXPECT_EQ(tuned.named("spark-trail").emitter.image.width, 64u);
    // A moved explosion bursts from its new place, not along a streak from the old one.
    EXPECT_EQ(tuned.named("explosion").emitter.previousPosition, (Vec3{-2.0f, 0.0f, 0.0f}));
    // The fireball's flights start where the file puts it.
    tuned.named("fireball").trigger();
    EXPECT_EQ(tuned.named("fireball").emitter.position, (Vec3{1.0f, 2.0f, 3.0f}));
    // The untouched fireball starts from the origin, so the start seen above comes from the file
    // and not from trigger itself.
    fresh.named("fireball").trigger();
    EXPECT_EQ(fresh.named("fireball").emitter.position, (Vec3{0.0f, 0.0f, 0.0f}));

    // Given their presets' values again, the effects are their presets once more.
    const auto effects = tuned.all();
    const std::vector<EffectSettingValues> presets = fresh.values();
    for (std::size_t i = 0; i < effects.size(); ++i) {
        EXPECT_TRUE(giveSettingValues(*effects[i], presets[i])) << Names[i];
    }
    EXPECT_EQ(tuned.values(), presets);
    EXPECT_EQ(tuned.named("spark-trail").emitter.spriteFile, "flare.tga");
}

TEST_F(EffectSettingsInDataFolder, ASpriteGoneBeforeTheSettingsAreGivenChangesNothing)
{
    Presets tuned;
    Presets fresh;
    // The sprite must still be there at this point, since a line naming an absent one is refused
    // while parsing. The sound flame.speed line comes first on purpose for the check below:
    // applying line by line would already have changed the flame when the aura's sprite failed.
    const EffectSettingsFile file = parsed("flame.speed 9\naura.sprite sprites/spark.tga\n");
    ASSERT_TRUE(file.ok()) << file.problems.front();
    ScratchFolder::removeFile(folder.path() / "sprites" / "spark.tga");
    const std::vector<std::string> problems = file.applyTo(tuned.all());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "\"sprites/spark.tga\" no longer loads; no setting was changed");
    // All or nothing: neither the flame's speed nor the aura's sprite may differ from the presets
    // after the failure.
    EXPECT_EQ(tuned.values(), fresh.values());
}

// The README's table of settings, as the table of settings gives it.
std::string readmeTable()
{
    // The header and its rule line have to match the README character for character, as the table
    // is searched for as one piece.
    std::string table = "| Setting | Group | Numbers | Range | Unit | What it sets |\n|---|---|---|---|---|---|\n";
    const auto bound = [](double value) {
        char text[32];
        // %g drops trailing zeros, so 20000 and 0.001 print as they are. It keeps six significant
        // digits, so a bound of 1000000 would appear in the README as 1e+06.
        std::snprintf(text, sizeof text, "%g", value);
        return std::string(text);
    };
    for (const EffectSetting& row : EffectSettingTable) {
        // The numbers in runs of one range each: "min, max -10000 to 10000, whole; divisor ...".
        std::string numbers;
        std::vector<std::pair<std::string, std::string>> runs;  // labels, range
        for (std::size_t i = 0; i < row.count; ++i) {
            const SettingComponent& c = row.components[i];
            numbers += (i == 0 ? "" : " ") + std::string(c.label);
            // For a path the maximum is a length in characters, and its minimum is not shown.
            const std::string own = c.kind == SettingKind::Path
                                        ? "relative, at most " + bound(c.max) + " characters"
                                        : bound(c.min) + " to " + bound(c.max) +
                                              (c.kind == SettingKind::Integer ? ", whole" : "");
            // Only neighbours are merged. Jitter's min and max have the same range and form one
            // run, "min, max"; its divisor differs and starts a second, giving "min, max -10000 to
            // 10000, whole; divisor 0.01 to 100000".
            if (!runs.empty() && runs.back().second == own) {
                runs.back().first += ", " + std::string(c.label);
            } else {
                runs.emplace_back(c.label, own);
            }
        }
        // With a single run the labels are left out, because the Numbers column already lists
        // them. The loop below then stops at its first test, and it builds the text just when
        // there are several runs.
        std::string range = runs.size() == 1 ? runs[0].second : "";
        for (std::size_t i = 0; runs.size() > 1 && i < runs.size(); ++i) {
            range += (i == 0 ? "" : "; ") + runs[i].first + " " + runs[i].second;
        }
        table += "| `" + std::string(row.name) + "` | " + groupName(row.group) + " | " + numbers + " | " + range +
                 " | " + row.unit + " | " + row.meaning + " |\n";
    }
    return table;
}

TEST(EffectSettingsFile, TheReadmeTableIsTheTableOfSettings)
{
    // The README is expected one level above the data folder. If it can't be opened, text stays
    // empty and the assertion says so, instead of the search failing with a misleading message.
    std::ifstream readme(VANTREL_DATA "/../README.md");
    std::ostringstream text;
    text << readme.rdbuf();
    ASSERT_FALSE(text.str().empty()) << "no README beside " VANTREL_DATA;
    const std::string expected = readmeTable();
    // The rows must stand in the README in table order with nothing between them. A change to a
    // setting's name, group, range, unit or meaning therefore needs the README changed too, and
    // the failure message prints the table to put there.
    EXPECT_NE(text.str().find(expected), std::string::npos) << "the README should hold this table:\n" << expected;
}

} // namespace
