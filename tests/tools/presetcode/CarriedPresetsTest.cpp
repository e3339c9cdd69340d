// The presets' values the presetcode tool wrote from tests/fixtures/effects/carried.txt, built
// into this program: effects made from them hold and play exactly what the game's presets with
// that file laid over them hold and play, so a look pinned with `capture --effects` stays the
// same once carried into the presets.
#include "diagnostics/ParticleDigest.h"
#include "particles/EffectPreset.h"
#include "particles/EffectPresets.h"
#include "particles/EffectSettingsFile.h"
#include "particles/EffectTable.h"
#include "base/Random.h"
#include "tests/support/TestClock.h"

// The written file, apart from the game's own presets.
namespace carried {
#include "CarriedPresetValues.h"
}

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

namespace {

template <class EffectType, const EffectPreset& preset>
std::unique_ptr<Effect> made()
{
    return std::make_unique<EffectType>(preset);
}

// Each row's effect built from the written values, by the row's name.
struct Carried {
    std::string_view name;
    std::unique_ptr<Effect> (*make)();
};

const Carried carriedEffects[] = {
    {"flame", made<FlameEffect, carried::presetvalues::flame>},
    {"explosion", made<ExplosionEffect, carried::presetvalues::explosion>},
    {"spark-trail", made<SparkleEffect, carried::presetvalues::sparkTrail>},
    {"fireball", made<FireballEffect, carried::presetvalues::fireball>},
    {"aura", made<SparkleEffect, carried::presetvalues::aura>},
};

// The digest of the effect after its key at 1 s and frames of 1/60 s up to 2 s, from seed 7.
std::uint64_t playedDigest(const EffectRow& row, Effect& effect)
{
    gamerandom::seed(7);
    testclock::setSeconds(1.0);
    row.press(effect);
    for (int frame = 1; frame <= 60; ++frame) {
        const double now = 1.0 + frame / 60.0;
        testclock::setSeconds(now);
        effect.emitter.step(static_cast<float>(now), StepMode::UpdateAndEmit, 0.0f);
    }
    return digestEmitter(effect.emitter);
}

} // namespace

TEST(CarriedPresets, EffectsBuiltFromTheWrittenValuesEqualThePresetsWithTheFileLaidOver)
{
    const auto rows = EffectTable::rows();
    ASSERT_EQ(std::size(carriedEffects), rows.size()) << "every row of the table needs its line above";
    const EffectSettingsFile file =
        EffectSettingsFile::read(VANTREL_FIXTURES "/effects/carried.txt", EffectTable::names());
    ASSERT_TRUE(file.ok()) << file.problems.front();

    std::vector<std::unique_ptr<Effect>> tuned;
    std::vector<Effect*> effects;
    for (const EffectRow& row : rows) {
        tuned.push_back(row.fresh());
        effects.push_back(tuned.back().get());
    }
    ASSERT_TRUE(file.applyTo(effects).empty());

    for (std::size_t effect = 0; effect < rows.size(); ++effect) {
        SCOPED_TRACE(rows[effect].name);
        ASSERT_EQ(carriedEffects[effect].name, rows[effect].name);
        const std::unique_ptr<Effect> built = carriedEffects[effect].make();
        EXPECT_TRUE(settingValuesOf(*built) == settingValuesOf(*tuned[effect])) << "the settings differ";
        EXPECT_EQ(built->origin(), tuned[effect]->origin());
        EXPECT_EQ(digestEmitter(built->emitter), digestEmitter(tuned[effect]->emitter)) << "before the key";
        EXPECT_EQ(playedDigest(rows[effect], *built), playedDigest(rows[effect], *tuned[effect])) << "after the key";
        EXPECT_NE(settingValuesOf(*built), settingValuesOf(*rows[effect].fresh())) << "the file tunes every effect";
    }
}
