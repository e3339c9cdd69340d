// The presets' values as the presetcode tool writes them: the committed file is its output for the
// presets as they are, and a tuned file changes exactly the lines of what it sets.
#include "tools/presetcode/PresetCode.h"

#include "particles/EffectSettingsFile.h"
#include "particles/EffectTable.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WorkingDirectory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The presets' values as the game has them, one per row of the table.
std::vector<EffectSettingValues> presetValues()
{
    // Values are pushed in table order, so an index here is the same effect's index in the table's
    // rows; presetCode is handed the two side by side.
    std::vector<EffectSettingValues> values;
    for (const EffectRow& row : EffectTable::rows()) {
        values.push_back(settingValuesOf(*row.fresh()));
    }
    return values;
}

std::vector<std::string> linesOf(const std::string& text)
{
    // getline drops the newline and yields no extra line for a final one, so a difference in the
    // text's last newline is invisible here; the comparison of the whole file's text does see it.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(PresetCode, TheCommittedPresetValuesAreWhatTheToolWritesForThePresetsAsTheyAre)
{
    const std::string committed = ScratchFolder::readFile(VANTREL_SOURCE "/particles/EffectPresetValues.h");
    // Stops here so that an unreadable file is reported as such and not as a mismatch with the
    // tool's output.
    ASSERT_FALSE(committed.empty()) << "cannot read " VANTREL_SOURCE "/particles/EffectPresetValues.h";
    EXPECT_EQ(presetCode(EffectTable::rows(), presetValues()), committed)
        << "particles/EffectPresetValues.h is not the tool's output; rewrite it with "
           "build/linux/presetcode --data data EMPTY_FILE --out particles/EffectPresetValues.h";
}

TEST(PresetCode, ATunedFileChangesTheLinesOfWhatItSetsAndNoOther)
{
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    // Both names get the same bytes, so the two sprites differ in path alone.
    const std::string sprite = ScratchFolder::readFile(VANTREL_DATA "/flare.tga");
    ASSERT_FALSE(sprite.empty()) << "no sprite at " VANTREL_DATA "/flare.tga";
    ASSERT_TRUE(folder.write("flare.tga", sprite));
    ASSERT_TRUE(folder.write("sprites/spark.tga", sprite));
    // Declared after the folder and so destroyed before it. The sprite's path below is relative to
    // this folder.
    const WorkingDirectory inside(folder.path());
    ASSERT_TRUE(inside.ok());

    // The sprite's line is added here and not in the fixture. It relies on the fixture ending in a
    // newline, or it would run on from the last setting.
    const std::string text = ScratchFolder::readFile(VANTREL_FIXTURES "/effects/carried.txt") +
                             "spark-trail.sprite sprites/spark.tga\n";
    const EffectSettingsFile file = EffectSettingsFile::parse("carried.txt", text, EffectTable::names());
    ASSERT_TRUE(file.ok()) << file.problems.front();
    std::vector<EffectSettingValues> values = presetValues();
    // Must be written before the loop below overwrites the values in place.
    const std::vector<std::string> before = linesOf(presetCode(EffectTable::rows(), values));
    for (std::size_t effect = 0; effect < values.size(); ++effect) {
        values[effect] = file.valuesFor(effect, values[effect]);
    }
    const std::vector<std::string> after = linesOf(presetCode(EffectTable::rows(), values));

    // Each setting's line as the tuned file makes it, by the preset's name and the setting's.
    const std::map<std::pair<std::string, std::string>, std::string> expected = {
        {{"flame", "speed"}, R"(    {"speed", 2.5f},)"},
        {{"flame", "end-colour"}, R"(    {"end-colour", 0.1f, 0.2f, 0.10000001f},)"},
        {{"explosion", "life"}, R"(    {"life", 0.001f},)"},
        {{"sparkTrail", "velocity"}, R"(    {"velocity", -1000.0f, 0.001f, -0.0f},)"},
        {{"sparkTrail", "sprite"}, R"(    {"sprite", "sprites/spark.tga"},)"},
        {{"fireball", "jitter"}, R"(    {"jitter", -10000, 10000, 0.01f},)"},
        {{"fireball", "position"}, R"(    {"position", 1.0f, 2.0f, 3.0f},)"},
        {{"aura", "rate"}, R"(    {"rate", 20000},)"},
        {{"aura", "direction"}, R"(    {"direction", 0.33333334f, -10.0f, 10.0f},)"},
    };
    // Stops on unequal counts: the loop pairs lines by index and would otherwise read past the
    // shorter list or compare unrelated settings.
    ASSERT_EQ(after.size(), before.size());
    std::string preset;  // the block the line stands in
    std::size_t changed = 0;
    for (std::size_t line = 0; line < before.size(); ++line) {
        const std::string& was = before[line];
        // 13 is the length of "EffectPreset " with its space. From "EffectPreset flame{" this
        // takes "flame", the text up to the brace; the name then holds for the following lines
        // until another block opens.
        if (const std::size_t at = was.find("EffectPreset "); at != std::string::npos) {
            preset = was.substr(at + 13, was.find('{') - at - 13);
        }
        const std::size_t quote = was.find('"');
        // The first quoted text is the setting's name: in the line for speed the quotes stand at 5
        // and 11, which gives 5 characters. A sprite's line has a second quoted text, which is
        // ignored.
        const std::string setting =
            quote == std::string::npos ? std::string() : was.substr(quote + 1, was.find('"', quote + 1) - quote - 1);
        // The preset is part of the key because blocks can share setting names. A line without
        // quotes has an empty setting, matches no entry and so must be unchanged.
        const auto tuned = expected.find({preset, setting});
        if (tuned == expected.end()) {
            EXPECT_EQ(after[line], was) << "line " << line + 1 << " (" << preset << ") changed";
        } else {
            EXPECT_EQ(after[line], tuned->second) << "line " << line + 1 << " (" << preset << ")";
            // Without this, an expected line equal to the untuned one would pass although the file
            // had changed nothing.
            EXPECT_NE(after[line], was) << "line " << line + 1 << " was already the tuned one";
            ++changed;
        }
    }
    // The loop only visits lines that exist, so an expected entry that matched none shows up only
    // in this count.
    EXPECT_EQ(changed, expected.size()) << "some tuned setting's line was not found";
}

TEST(PresetCode, APresetIsNamedAfterItsEffectInOneWord)
{
    // A hyphen goes and the letter after it becomes a capital, at each hyphen: "a-b-c2" gives
    // "aBC2". A digit after a hyphen stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"flame", "flame"}, {"spark-trail", "sparkTrail"}, {"a-b-c2", "aBC2"}, {"x-9", "x9"}};
    for (const auto& [effect, name] : cases) {
        EXPECT_EQ(presetName(effect), name) << effect;
    }
}
