// The watch on an effect settings file while the game runs: when it reads the file, what it hands
// back, and what it says (once) about a bad edit, a file gone and a file sound again.
#include "particles/EffectSettingsWatch.h"

#include "base/Constants.h"
#include "base/MessageText.h"
#include "particles/EffectTable.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// What a sequence of looks found, one word each: "-" nothing, "apply" sound settings, "say: ..."
// a line, "apply, say: ..." both.
std::string shown(const EffectSettingsWatch::Look& look)
{
    std::string text = look.settings ? "apply" : "";
    if (!look.message.empty()) {
        text += (text.empty() ? "say: " : ", say: ") + look.message;
    }
    return text.empty() ? "-" : text;
}

class EffectSettingsWatchTest : public ::testing::Test {
protected:
    ScratchFolder folder;
    std::string path;
    std::string said;  // the path as messages show it (a Windows path's backslashes doubled)

    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        path = (folder.path() / "tuned.txt").string();
        said = messagetext::escaped(path);
    }

    // Writes the file in place, as an editor that saves over it does.
    void save(const std::string& text) { ASSERT_TRUE(ScratchFolder::writeFile(path, text)); }

    // The flame's speed the settings give, or -1 when they do not set it.
    static double speedOf(const EffectSettingsWatch::Look& look)
    {
        const std::size_t flame = EffectTable::indexOf(*EffectTable::named("flame"));
        for (const EffectSettingsFile::Entry& entry : look.settings->entries) {
            if (entry.effect == flame && std::string(EffectSettingTable[entry.setting].name) == "speed") {
                return entry.value.numbers[0];
            }
        }
        return -1.0;
    }
};

TEST_F(EffectSettingsWatchTest, AChangeIsReadOnceItHoldsStillForOneLookAndNeverAgainUntilTheNext)
{
    save("flame.speed 2\n");
    EffectSettingsWatch watch(path, EffectTable::names());
    const EffectSettingsWatch::Look start = watch.first();
    ASSERT_EQ(shown(start), "apply");
    EXPECT_EQ(speedOf(start), 2.0);
    EXPECT_EQ(shown(watch.look()), "-") << "an unchanged file gives nothing";

    save("flame.speed 3.5\n");
    EXPECT_EQ(shown(watch.look()), "-") << "a change is first seen, not read";
    const EffectSettingsWatch::Look changed = watch.look();
    ASSERT_EQ(shown(changed), "apply");
    EXPECT_EQ(speedOf(changed), 3.5);
    EXPECT_EQ(shown(watch.look()), "-");
    EXPECT_EQ(shown(watch.look()), "-");

    // Renamed over, as many editors save: a new file under the old name.
    const std::string fresh = (folder.path() / "tuned.txt.new").string();
    ASSERT_TRUE(ScratchFolder::writeFile(fresh, "flame.speed 7.25\n"));
    std::filesystem::rename(fresh, path);
    EXPECT_EQ(shown(watch.look()), "-");
    const EffectSettingsWatch::Look renamed = watch.look();
    ASSERT_EQ(shown(renamed), "apply");
    EXPECT_EQ(speedOf(renamed), 7.25);
}

TEST_F(EffectSettingsWatchTest, ASaveInProgressIsNeverJudged)
{
    save("flame.speed 2\n");
    EffectSettingsWatch watch(path, EffectTable::names());
    ASSERT_EQ(shown(watch.first()), "apply");
    // Truncated, then half written, then complete: each step seen at one look.
    const std::vector<std::string> steps = {"", "flame.spe", "flame.speed 4.5\naura.life 2"};
    for (const std::string& step : steps) {
        save(step);
        EXPECT_EQ(shown(watch.look()), "-") << "while the file holds \"" << step << "\"";
    }
    save("flame.speed 4.5\naura.life 2.5\n");
    EXPECT_EQ(shown(watch.look()), "-");
    const EffectSettingsWatch::Look done = watch.look();
    ASSERT_EQ(shown(done), "apply");
    EXPECT_EQ(speedOf(done), 4.5);

    // A writer that stops half way for a whole look (or a file held locked) reads badly once,
    // which is not said: the file is read again at the next look.
    save("flame.speed 5\naura.li");
    EXPECT_EQ(shown(watch.look()), "-");
    EXPECT_EQ(shown(watch.look()), "-");
    save("flame.speed 5\naura.life 3\n");
    EXPECT_EQ(shown(watch.look()), "-");
    EXPECT_EQ(shown(watch.look()), "apply");
}

TEST_F(EffectSettingsWatchTest, ABadEditIsSaidOnceAndTheNextSoundFileAppliesWithOneLine)
{
    save("flame.speed 2\n");
    EffectSettingsWatch watch(path, EffectTable::names());
    ASSERT_EQ(shown(watch.first()), "apply");

    save("flame.speed 2.5#fast\naura.lfe 1\n");
    EXPECT_EQ(shown(watch.look()), "-") << "seen";
    EXPECT_EQ(shown(watch.look()), "-") << "read once, and to be read again before it is judged";
    EXPECT_EQ(shown(watch.look()),
              "say: VANTREL_EFFECTS: " + said +
                  ":1: flame.speed: \"2.5#fast\" is a number glued to what follows it; put a blank after \"2.5\" "
                  "(world units per second) (and 1 more; the effects keep the settings they had)");
    EXPECT_EQ(shown(watch.look()), "-") << "said once, not at every look";

    // Saved again with the same first problem: nothing new to say.
    save("flame.speed 2.5#fast\naura.lfe 1\n# still working on it\n");
    for (int look = 0; look < 4; ++look) {
        EXPECT_EQ(shown(watch.look()), "-") << "look " << look;
    }

    save("flame.speed 6\n");
    EXPECT_EQ(shown(watch.look()), "-");
    const EffectSettingsWatch::Look fixed = watch.look();
    EXPECT_EQ(shown(fixed), "apply, say: VANTREL_EFFECTS: '" + said + "' is sound again; its settings apply");
    EXPECT_EQ(speedOf(fixed), 6.0);
}

TEST_F(EffectSettingsWatchTest, AFileGoneKeepsTheSettingsAndIsSaidOnce)
{
    save("flame.speed 2\n");
    EffectSettingsWatch watch(path, EffectTable::names());
    ASSERT_EQ(shown(watch.first()), "apply");
    ScratchFolder::removeFile(path);
    EXPECT_EQ(shown(watch.look()), "-");
    EXPECT_EQ(shown(watch.look()), "say: VANTREL_EFFECTS: '" + said + "' is gone; the effects keep the settings they had");
    EXPECT_EQ(shown(watch.look()), "-");
    EXPECT_EQ(shown(watch.look()), "-");
    save("flame.speed 3\n");
    EXPECT_EQ(shown(watch.look()), "-");
    EXPECT_EQ(shown(watch.look()), "apply, say: VANTREL_EFFECTS: '" + said + "' is sound again; its settings apply");
}

TEST_F(EffectSettingsWatchTest, AFileMissingAtTheStartIsSaidThereAndReadWhenItComes)
{
    EffectSettingsWatch watch(path, EffectTable::names());
    EXPECT_EQ(shown(watch.first()), "say: VANTREL_EFFECTS: cannot read the effect settings '" + said +
                                        "': there is no such file (the effects keep their presets)");
    EXPECT_EQ(shown(watch.look()), "-");
    EXPECT_EQ(shown(watch.look()), "-") << "still missing: not said again";
    save("flame.speed 3\n");
    EXPECT_EQ(shown(watch.look()), "-");
    EXPECT_EQ(shown(watch.look()), "apply, say: VANTREL_EFFECTS: '" + said + "' is sound again; its settings apply");
}

TEST_F(EffectSettingsWatchTest, LooksComeAtTheIntervalOfTheCounterAndSurviveItsWrap)
{
    constexpr std::uint32_t Step = constants::EffectsLookInterval;
    for (const std::uint32_t start : {std::uint32_t{1000}, std::uint32_t{0xffffffffu - Step / 2}}) {
        save("flame.speed 2\n");
        EffectSettingsWatch watch(path, EffectTable::names());
        ASSERT_EQ(shown(watch.first()), "apply");
        EXPECT_EQ(shown(watch.lookIfDue(start)), "-");
        save(start == 1000 ? "flame.speed 3.5\n" : "flame.speed 3.25\n");
        // A call before the interval is no look at all: the change is seen at the next due one,
        // and read only at the one after it.
        EXPECT_EQ(shown(watch.lookIfDue(start + Step - 1)), "-") << "from " << start;
        EXPECT_EQ(shown(watch.lookIfDue(start + Step)), "-") << "from " << start;
        EXPECT_EQ(shown(watch.lookIfDue(start + 2 * Step - 1)), "-") << "from " << start;
        EXPECT_EQ(shown(watch.lookIfDue(start + 2 * Step)), "apply") << "from " << start;
    }
}

} // namespace
