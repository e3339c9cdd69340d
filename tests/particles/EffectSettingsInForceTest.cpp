// The settings in force: each file given as the presets with its settings over them, only what
// changed given to the effects, and the lines that say what is in force.
#include "particles/EffectSettingsInForce.h"

#include "particles/EffectTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The name must be one the table knows, since the result of the lookup is dereferenced unchecked.
// The index it gives serves for presets, values and effects alike.
std::size_t placeOf(const char* name) { return EffectTable::indexOf(*EffectTable::named(name)); }

// Walks the settings table by name; the name must be in it, because only a match ends the loop.
std::size_t rowOf(const char* setting)
{
    std::size_t row = 0;
    while (std::string(EffectSettingTable[row].name) != setting) {
        ++row;
    }
    return row;
}

// The game's effects fresh from their presets, apart from the table's own.
struct FreshEffects {
    // Owns the effects, in the order of the table's rows, so placeOf() indexes it directly.
    std::vector<std::unique_ptr<Effect>> made;
    // The same effects in the same order as plain pointers, the form give() takes; they stay valid
    // while made holds the effects.
    std::vector<Effect*> all;

    FreshEffects()
    {
        for (const EffectRow& row : EffectTable::rows()) {
            made.push_back(row.fresh());
            all.push_back(made.back().get());
        }
    }
    Effect& named(const char* name) { return *made[placeOf(name)]; }
};

EffectSettingsFile parsed(const std::string& text)
{
    EffectSettingsFile file = EffectSettingsFile::parse("tuned.txt", text, EffectTable::names());
    // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value.
    // The first problem is looked up only when the check fails.
    EXPECT_TRUE(file.ok()) << file.problems.front();
    return file;
}

TEST(EffectSettingsInForce, EachFileIsLaidOverThePresetsSoASettingLeftOutReturnsToIt)
{
    FreshEffects effects;
    EffectSettingsInForce inForce;
    const std::vector<EffectSettingValues> presets = inForce.presets();
    EXPECT_EQ(inForce.values(), presets);
    EXPECT_TRUE(inForce.changedLines(EffectTable::names()).empty());

    ASSERT_TRUE(inForce.give(parsed("flame.speed 2\nflame.start-colour 0 0 1\n"), effects.all).empty());
    EXPECT_EQ(effects.named("flame").emitter.speed, 2.0f);
    EXPECT_EQ(effects.named("flame").emitter.colorStart, (Vec3{0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(inForce.changedLines(EffectTable::names()),
              (std::vector<std::string>{"flame.speed 2", "flame.start-colour 0 0 1"}));

    // This file leaves out the speed. Were it laid over the last file instead of the presets, the
    // speed would stay at 2.
    ASSERT_TRUE(inForce.give(parsed("flame.start-colour 0 1 0\n"), effects.all).empty());
    const EffectSettingValues flamePreset = presets[placeOf("flame")];
    EXPECT_EQ(effects.named("flame").emitter.speed, static_cast<float>(flamePreset[rowOf("speed")].numbers[0]))
        << "the speed the file no longer sets is the preset's again";
    EXPECT_EQ(effects.named("flame").emitter.colorStart, (Vec3{0.0f, 1.0f, 0.0f}));
    // Reads each effect back, so a value given to the wrong effect, or recorded but not given,
    // shows up here.
    for (std::size_t effect = 0; effect < effects.all.size(); ++effect) {
        EXPECT_EQ(settingValuesOf(*effects.all[effect]), inForce.values()[effect]) << EffectTable::names()[effect];
    }

    // What the lines say, read back, is what is in force.
    std::string text;
    for (const std::string& line : inForce.changedLines(EffectTable::names())) {
        text += line + "\n";
    }
    EffectSettingsInForce replayed;
    // The temporary effects live until give() returns, which is enough: only the recorded values
    // are compared afterwards.
    ASSERT_TRUE(replayed.give(parsed(text), FreshEffects().all).empty());
    EXPECT_EQ(replayed.values(), inForce.values());

    // An empty file is sound and sets nothing, so it undoes the colour still in force.
    ASSERT_TRUE(inForce.give(parsed(""), effects.all).empty());
    EXPECT_EQ(inForce.values(), presets);
    EXPECT_TRUE(inForce.changedLines(EffectTable::names()).empty());
}

TEST(EffectSettingsInForce, OnlyWhatTheFileChangesIsGivenSoATrailInFlightKeepsItsPlace)
{
    FreshEffects effects;
    EffectSettingsInForce inForce;
    // Where a run of the spark trail left it, away from its preset's start.
    Effect& trail = effects.named("spark-trail");
    // Moved on the effect itself, so the settings in force still hold the preset's position.
    // Giving every value again would pull the trail back there.
    trail.setOrigin({1.5f, 1.5f, 0.0f});
    ASSERT_TRUE(inForce.give(parsed("flame.speed 2\n"), effects.all).empty());
    EXPECT_EQ(trail.origin(), (Vec3{1.5f, 1.5f, 0.0f})) << "a file that does not move the trail leaves it";
    // Here the position differs from the one in force, so it is given and replaces 1.5 1.5 0.
    ASSERT_TRUE(inForce.give(parsed("flame.speed 3\nspark-trail.position -1 0 0\n"), effects.all).empty());
    EXPECT_EQ(trail.origin(), (Vec3{-1.0f, 0.0f, 0.0f}));
}

TEST(EffectSettingsInForce, ASpriteThatDoesNotLoadChangesNothing)
{
    FreshEffects effects;
    EffectSettingsInForce inForce;
    EffectSettingsFile file;
    // A sound entry ahead of the failing one: applied one by one, the speed of 9 would already be
    // set when the sprite fails.
    file.entries.push_back({placeOf("flame"), rowOf("speed"), {{9.0, 0.0, 0.0}, ""}, 1});
    file.entries.push_back({placeOf("aura"), rowOf("sprite"), {{}, "sprites/gone.tga"}, 2});
    const std::vector<std::string> problems = inForce.give(file, effects.all);
    ASSERT_EQ(problems, std::vector<std::string>{"\"sprites/gone.tga\" no longer loads; no setting was changed"});
    EXPECT_EQ(inForce.values(), inForce.presets());
    // Checks the effect as well as the record, since either could change without the other.
    EXPECT_NE(effects.named("flame").emitter.speed, 9.0f);
}

} // namespace
