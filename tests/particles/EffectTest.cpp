// The game's effects' presets and what their triggers and bursts do over a run. Their draw needs
// a GL context, so here each frame is stepped through the emitter with the very call the
// effect's draw makes (the GL tests check that draw makes it); the clock is the test clock.
#include "base/Clock.h"
#include "tests/support/TestClock.h"
#include "base/Random.h"
#include "particles/EffectPresets.h"
#include "particles/EffectSetting.h"
#include "particles/EffectTable.h"
#include "tests/support/GameSprite.h"
#include "tests/support/ParticleTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string_view>
#include <memory>
#include <string>

using particletest::liveParticles;
using particletest::liveSlots;

namespace {

// The game's effect of that name.
Effect& gameEffect(const char* name) { return EffectTable::named(name)->effect; }

// At the flame's rate of 300 a frame this long owes 5 particles, at the fireball's 600 it owes 10;
// several tolerances below amount to a frame or two of that.
constexpr double FrameSeconds = 1.0 / 60.0;

// The emitter step each class's draw makes, without the rendering.
struct DrawStep {
    StepMode mode;
    // Particles asked for in each frame on top of what the emitter's rate yields.
    float burst;
};
constexpr DrawStep FlameDraw{StepMode::UpdateAndEmit, 0.0f};
// UpdateOnly ages and moves particles without emitting, so those of the explosion come from
// burst() alone.
constexpr DrawStep ExplosionDraw{StepMode::UpdateOnly, 0.0f};
// The aura is stepped with this one too.
constexpr DrawStep SparkleDraw{StepMode::UpdateAndEmit, 1.0f};
constexpr DrawStep FireballDraw{StepMode::UpdateAndEmit, 0.0f};

// Fixture that holds the test clock and its own time together, so a test can mix drawn frames with
// key presses that fall between them. Time starts at 0 and carries over from one helper call to
// the next within a test.
class EffectRun : public ::testing::Test {
protected:
    void SetUp() override { gamerandom::seed(1); }
    // The test clock is shared by the whole process, so it goes back to 0 before the next test
    // starts.
    void TearDown() override { testclock::setSeconds(0.0); }

    // Sets the clock to seconds and steps effect as its draw would.
    void frameAt(Effect& effect, const DrawStep& draw, double seconds)
    {
        now = seconds;
        // The clock has to be set before the step, because step is handed gameclock::now() and not
        // the seconds argument.
        testclock::setSeconds(now);
        effect.emitter.step(gameclock::now(), draw.mode, draw.burst);
    }

    // Frames every 1/60 s after the current time, up to and including until.
    void framesUntil(Effect& effect, const DrawStep& draw, double until)
    {
        // The 1e-9 absorbs the rounding of repeated additions. Sixty additions of 1/60 may end a
        // hair above 1.0, and the last frame would then be left out. When until is not a whole
        // number of frames away, the loop ends at the last frame before it.
        while (now + FrameSeconds <= until + 1e-9) {
            frameAt(effect, draw, now + FrameSeconds);
        }
    }

    // Sets the clock without drawing, as a key press between frames sees it.
    void clockAt(double seconds)
    {
        now = seconds;
        testclock::setSeconds(now);
    }

    double now = 0.0;  // seconds
};

// Fresh effects like the game's, from its presets.
std::unique_ptr<FlameEffect> makeFlame() { return freshEffect(flamePreset); }

// Each call builds a separate effect, so what a test runs or changes stays out of the game's
// shared ones.
std::unique_ptr<ExplosionEffect> makeExplosion() { return freshEffect(explosionPreset); }

std::unique_ptr<SparkleEffect> makeSparkTrail() { return freshEffect(sparkTrailPreset); }

std::unique_ptr<FireballEffect> makeFireball() { return freshEffect(fireballPreset); }

// Whether every coordinate of p lies within reach of centre.
bool near(const Vec3& p, const Vec3& centre, float reach)
{
    // The check is a box and not a sphere because jitter is drawn for each axis on its own. A
    // reach is therefore the jitter limit over its divisor: 100 / 200 = 0.5 for the flame and
    // explosion, 75 / 200 = 0.375 for the fireball.
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(p[axis] - centre[axis]) > reach) {
            return false;
        }
    }
    return true;
}

} // namespace

// The game's effects as the frame and the keys find them before anything has run.
TEST(EffectPresets, GlobalsAreBuiltWithTheirSettings)
{
    struct Expected {
        const char* name;
        // A reference to the table's own effect, so the checks read the shared object. A test that
        // runs these effects has to renew them afterwards, as the last one in this file does.
        const Effect& effect;
        Vec3 position, colorStart, colorEnd, direction;
        float speed, spread;
        Vec3 gravity;
        float life;
        std::uint32_t rate;
        float sizeStart, sizeEnd;
        int jitterMin, jitterMax;
        float jitterDivisor;
        bool stopped;
        Vec3 velocity;
        float duration;
    };
    const Vec3 red{1.0f, 0.0f, 0.0f};
    const Vec3 orange{1.0f, 0.55f, 0.1f};
    const Vec3 origin{0.0f, 0.0f, 0.0f};
    // Rows are filled by position and must follow the member order of Expected. The moving effects
    // cover their way within their duration: the spark trail 2 / 0.7 * 0.7 = 2 units on x and y,
    // the fireball -20 * 0.5 = -10 on x.
    const Expected expected[] = {
        {"flame", gameEffect("flame"), {3.0f, 0.0f, 0.0f}, red, orange, origin, 5.0f, 0.0f, {0.0f, 2.0f, 0.0f}, 2.0f, 300, 1.0f,
         0.5f, -100, 100, 200.0f, true, origin, 2.0f},
        {"explosion", gameEffect("explosion"), origin, red, orange, {1.0f, 1.0f, 1.0f}, 10.0f, 360.0f, origin, 1.0f, 0, 3.0f,
         2.0f, -100, 100, 200.0f, false, origin, 0.0f},
        {"spark-trail", gameEffect("spark-trail"), origin, {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, origin, 10.0f, 360.0f,
         {0.0f, -0.5f, 0.0f}, 1.0f, 200, 0.3f, 0.2f, -10, 10, 200.0f, true, {2.0f / 0.7f, 2.0f / 0.7f, 0.0f}, 0.7f},
        {"fireball", gameEffect("fireball"), origin, red, orange, origin, 5.0f, 0.0f, {0.0f, 10.0f, 0.0f}, 0.3f, 600, 1.0f, 0.5f,
         -75, 75, 200.0f, true, {-20.0f, 0.0f, 0.0f}, 0.5f},
        {"aura", gameEffect("aura"), origin, {0.0f, 1.0f, 0.0f}, {0.1f, 1.0f, 0.1f}, {0.5f, 0.5f, 0.5f}, 10.0f, 360.0f, origin,
         1.0f, 700, 3.0f, 2.0f, -100, 100, 200.0f, true, origin, 3.0f},
    };
    for (const Expected& e : expected) {
        const ParticleEmitter& emitter = e.effect.emitter;
        // Puts the effect's name into each failure message of this pass, since the checks are the
        // same lines for all rows.
        SCOPED_TRACE(e.name);
        EXPECT_EQ(emitter.position, e.position);
        EXPECT_EQ(emitter.colorStart, e.colorStart);
        EXPECT_EQ(emitter.colorEnd, e.colorEnd);
        EXPECT_EQ(emitter.direction, e.direction);
        EXPECT_EQ(emitter.speed, e.speed);
        EXPECT_EQ(emitter.spread, e.spread);
        EXPECT_EQ(emitter.gravity, e.gravity);
        EXPECT_EQ(emitter.life, e.life);
        EXPECT_EQ(emitter.rate, e.rate);
        EXPECT_EQ(emitter.sizeStart, e.sizeStart);
        EXPECT_EQ(emitter.sizeEnd, e.sizeEnd);
        EXPECT_EQ(emitter.jitterMin, e.jitterMin);
        EXPECT_EQ(emitter.jitterMax, e.jitterMax);
        EXPECT_EQ(emitter.jitterDivisor, e.jitterDivisor);
        EXPECT_EQ(emitter.stopped, e.stopped);
        // Velocity is compared with a tolerance of a few float steps because 2 / 0.7 has no exact
        // float and may be rounded differently on the way into the preset.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_FLOAT_EQ(emitter.velocity[axis], e.velocity[axis]) << "velocity axis " << axis;
        }
        EXPECT_EQ(e.effect.duration, e.duration);
        // From here on the expected values are the same for all the rows, so they have no column
        // in the table.
        EXPECT_EQ(emitter.alphaStart, 1.0f);
        EXPECT_EQ(emitter.alphaEnd, 0.0f);
        EXPECT_FALSE(emitter.attract);
        // A stop time of 0 means that none is set; whether the emitter starts out stopped is a
        // separate flag.
        EXPECT_EQ(emitter.stopTime, 0.0f);
        EXPECT_TRUE(e.effect.isFinished());
        EXPECT_TRUE(gamesprite::heldBy(emitter));
    }
}

// A stopped emitter goes on adding up what its rate owes: 300 per second over 10 s is 3000. The
// first frame after the trigger releases that into the 2000 slots, and the 1000 left over are
// forgotten.
TEST_F(EffectRun, FlameTriggeredLateFillsThePoolAtOnce)
{
    auto flame = makeFlame();
    framesUntil(*flame, FlameDraw, 10.0);
    EXPECT_EQ(liveSlots(flame->emitter), 0) << "stopped until the first trigger";
    // The tolerance of 10 is two frames' worth of particles.
    EXPECT_NEAR(flame->emitter.owed, 3000.0f, 10.0f);

    flame->trigger();
    EXPECT_FALSE(flame->emitter.stopped);
    // The sum is made in float, so that it can be compared exactly with the stored stop time.
    EXPECT_EQ(flame->emitter.stopTime, static_cast<float>(now) + 2.0f);
    framesUntil(*flame, FlameDraw, now + FrameSeconds);
    ASSERT_EQ(liveSlots(flame->emitter), 2000);
    for (const Particle* particle : liveParticles(flame->emitter)) {
        ASSERT_TRUE(near(particle->position, {3.0f, 0.0f, 0.0f}, 0.5f)) << "born around (3, 0, 0)";
    }
    EXPECT_LT(flame->emitter.owed, 1.0f) << "what found no slot is dropped";

    // No slot frees before the particles' 2 s are up, and then the run is over.
    framesUntil(*flame, FlameDraw, now + 1.95);
    // 1.95 s after their birth the particles are still below their life of 2 s, so the pool stays
    // full and the rate finds no slot.
    EXPECT_EQ(flame->emitter.aliveCount(), 2000u);
    // The particles were born one frame after the trigger, so the stop time passes one frame
    // before their slots come free, and nothing refills the pool.
    framesUntil(*flame, FlameDraw, now + 0.2);
    EXPECT_TRUE(flame->emitter.stopped);
    EXPECT_EQ(liveSlots(flame->emitter), 0);
    EXPECT_TRUE(flame->isFinished());
}

TEST_F(EffectRun, FlameTriggeredEarlyReleasesASecondsWorthThenKeepsTheRate)
{
    auto flame = makeFlame();
    framesUntil(*flame, FlameDraw, 1.0);
    flame->trigger();
    framesUntil(*flame, FlameDraw, now + FrameSeconds);
    // One second of waiting at 300 per second is owed, which fits into the pool, so nothing is
    // dropped here.
    EXPECT_NEAR(liveSlots(flame->emitter), 300, 6);
    framesUntil(*flame, FlameDraw, now + 1.5);
    // 1.5 s more at 300 per second adds 450. No particle has reached its life of 2 s yet, so the
    // two amounts simply add up.
    EXPECT_NEAR(liveSlots(flame->emitter), 300 + 450, 8);
}

TEST_F(EffectRun, ExplosionBurstIsLimitedByFreeSlots)
{
    auto explosion = makeExplosion();
    frameAt(*explosion, ExplosionDraw, 1.0);
    explosion->burst(1500);
    frameAt(*explosion, ExplosionDraw, 1.1);
    ASSERT_EQ(explosion->emitter.aliveCount(), 1500u);
    explosion->burst(1000);
    // Slots are counted directly because aliveCount() still holds the 1500 of the last update pass
    // until the next frame.
    EXPECT_EQ(liveSlots(explosion->emitter), 2000) << "only 500 found a slot";
    frameAt(*explosion, ExplosionDraw, 1.2);
    EXPECT_EQ(explosion->emitter.aliveCount(), 2000u);
    for (int repeat = 0; repeat < 3; ++repeat) {
        explosion->burst(1000);  // auto-repeat: each key-down asks again
    }
    EXPECT_EQ(liveSlots(explosion->emitter), 2000);
    // Requests that found no slot leave nothing owed; otherwise held keys would pile up explosions
    // for later.
    EXPECT_EQ(explosion->emitter.owed, 0.0f);
}

TEST_F(EffectRun, ExplosionBurstIsBornAtItsPositionAndFliesOut)
{
    auto explosion = makeExplosion();
    frameAt(*explosion, ExplosionDraw, 1.0);
    // The burst falls between two frames, 0.05 s after the last draw, to tell the time of birth
    // from the time of the last update.
    clockAt(1.05);
    explosion->burst(1000);
    const auto born = liveParticles(explosion->emitter);
    ASSERT_EQ(born.size(), 1000u);
    for (const Particle* particle : born) {
        ASSERT_TRUE(near(particle->position, {0.0f, 0.0f, 0.0f}, 0.5f));
        ASSERT_EQ(particle->age, 0.0f) << "first aged by the next frame";
    }
    EXPECT_EQ(explosion->emitter.lastTime, 1.0f) << "a burst leaves the update clock alone";
    frameAt(*explosion, ExplosionDraw, 1.5);
    EXPECT_EQ(explosion->emitter.aliveCount(), 1000u);
    // Age is measured from the update at 1.0 and not from the birth at 1.05: 0.5 at the frame
    // before, 1.0 here, which reaches the life. Had the burst moved the clock, the age would be
    // 0.95 and the particles would still be alive.
    frameAt(*explosion, ExplosionDraw, 2.0);
    EXPECT_EQ(explosion->emitter.aliveCount(), 0u) << "a life of 1 s";
}

// A key pressed before the game's first frame (the explosion held while the game starts, or a
// script's key at the first frame's time) is not lost.
TEST_F(EffectRun, ExplosionBurstBeforeItsFirstFrameIsBornAndLives)
{
    auto explosion = makeExplosion();
    clockAt(0.05);
    explosion->burst(1000);
    EXPECT_EQ(liveSlots(explosion->emitter), 1000);
    frameAt(*explosion, ExplosionDraw, 0.05);
    EXPECT_EQ(explosion->emitter.aliveCount(), 1000u);
    // 0.45 s have passed since the frame at 0.05, well within the life.
    frameAt(*explosion, ExplosionDraw, 0.5);
    EXPECT_EQ(explosion->emitter.aliveCount(), 1000u) << "a life of 1 s";
}

TEST_F(EffectRun, ExplosionDrawEmitsNothingOfItsOwn)
{
    auto explosion = makeExplosion();
    // An amount is put in by hand, as the explosion's rate of 0 would owe nothing and the test
    // would pass without proving anything.
    explosion->emitter.owed = 40.0f;
    frameAt(*explosion, ExplosionDraw, 1.0);
    framesUntil(*explosion, ExplosionDraw, 2.0);
    EXPECT_EQ(liveSlots(explosion->emitter), 0);
}

TEST_F(EffectRun, ExplosionTriggerOnlyUnsetsTheClock)
{
    auto explosion = makeExplosion();
    frameAt(*explosion, ExplosionDraw, 1.0);
    explosion->burst(10);
    frameAt(*explosion, ExplosionDraw, 1.2);
    // A copy and not a reference, since the slot is compared with it after another frame.
    const Particle before = explosion->emitter.particles[0];

    clockAt(1.3);
    explosion->trigger();
    // A last time of 0 stands for an unset clock, which makes the next step start with a zero
    // interval.
    EXPECT_EQ(explosion->emitter.lastTime, 0.0f);
    EXPECT_FALSE(explosion->emitter.stopped);
    // The explosion's duration is 0, so its trigger sets no stop time.
    EXPECT_EQ(explosion->emitter.stopTime, 0.0f);
    EXPECT_EQ(liveSlots(explosion->emitter), 10);

    // Measured from the last draw at 1.2, this frame would age the particles by 0.2 s; the unset
    // clock keeps them as they were.
    frameAt(*explosion, ExplosionDraw, 1.4);
    EXPECT_EQ(explosion->emitter.particles[0].age, before.age) << "the next draw has a zero interval";
    EXPECT_EQ(explosion->emitter.particles[0].position, before.position);
}

TEST_F(EffectRun, SparkTrailCarriesOnFromWhereTheLastRunEnded)
{
    auto trail = makeSparkTrail();
    // About 0.048 units, the way the trail goes on each axis in one frame.
    const float perFrame = 2.0f / 0.7f * static_cast<float>(FrameSeconds);
    framesUntil(*trail, SparkleDraw, 1.0);
    Vec3 start = trail->emitter.position;
    for (const float target : {2.0f, 4.0f}) {
        trail->trigger();
        EXPECT_EQ(trail->emitter.position, start) << "a trigger does not move the trail";
        // One second is longer than the run of 0.7 s, so the trail has stopped when it is
        // measured.
        framesUntil(*trail, SparkleDraw, now + 1.0);
        const Vec3& at = trail->emitter.position;
        // The first frame of a run has a zero interval, so the trail falls short by up to a frame.
        EXPECT_NEAR(at[0] - start[0], 2.0f, 1.5f * perFrame) << "run to about " << target;
        EXPECT_NEAR(at[1] - start[1], 2.0f, 1.5f * perFrame) << "run to about " << target;
        // Both runs may fall short by up to a frame and a half, so the tolerance for the absolute
        // place is twice that for a single run.
        EXPECT_NEAR(at[0], target, 3.0f * perFrame);
        EXPECT_EQ(at[2], 0.0f);
        EXPECT_TRUE(trail->emitter.stopped);
        start = at;
    }
}

TEST_F(EffectRun, SparkleAddsOneParticlePerDrawOnTopOfTheRate)
{
    auto trail = makeSparkTrail();
    clockAt(1.0);
    trail->trigger();
    for (int frame = 0; frame < 5; ++frame) {
        // With no time passing, the rate of 200 adds nothing, so five draws must leave exactly
        // five particles.
        frameAt(*trail, SparkleDraw, 1.0);  // zero intervals: only the extra particle each
    }
    EXPECT_EQ(liveSlots(trail->emitter), 5);
}

TEST_F(EffectRun, FireballTriggeredDuringItsRunFliesAgainFromTheOrigin)
{
    auto fireball = makeFireball();
    framesUntil(*fireball, FireballDraw, 1.0);
    fireball->trigger();
    framesUntil(*fireball, FireballDraw, now + 0.25);
    // 0.25 s at -20 units per second is -5. The first frame has a zero interval, so the fireball
    // is a third of a unit short, and 0.7 leaves room for two such frames.
    EXPECT_NEAR(fireball->emitter.position[0], -5.0f, 0.7f);

    fireball->trigger();
    // Unlike the spark trail, the fireball goes back to its start on a trigger.
    EXPECT_EQ(fireball->emitter.position, (Vec3{0.0f, 0.0f, 0.0f}));
    const double restart = now;
    // The first run would have ended 0.25 s after the second trigger, so a flight still going at
    // 0.45 s shows that the stop time was set anew.
    framesUntil(*fireball, FireballDraw, restart + 0.45);
    EXPECT_FALSE(fireball->emitter.stopped) << "a full 0.5 s from the second trigger";
    framesUntil(*fireball, FireballDraw, restart + 0.55);
    EXPECT_TRUE(fireball->emitter.stopped);
    EXPECT_NEAR(fireball->emitter.position[0], -10.0f, 0.7f);
}

// After a complete run the emitter is back at the origin while its last emission was at the end
// of the flight, so the first particle of the next run is spread over the way between them.
TEST_F(EffectRun, FireballRestartSpreadsItsFirstParticleBackAlongTheLastFlight)
{
    auto fireball = makeFireball();
    framesUntil(*fireball, FireballDraw, 1.0);
    fireball->trigger();
    // The flight of 0.5 s and the last particles' life of 0.3 s both fit into this second.
    framesUntil(*fireball, FireballDraw, now + 1.0);
    ASSERT_TRUE(fireball->emitter.stopped);
    const float end = fireball->emitter.position[0];
    EXPECT_NEAR(end, -10.0f, 0.7f);
    EXPECT_EQ(liveSlots(fireball->emitter), 0) << "a life of 0.3 s";

    fireball->trigger();
    EXPECT_EQ(fireball->emitter.previousPosition[0], end);
    // The emitter went on owing 600 per second while it stood still after the flight, so this
    // single frame releases many particles, enough to tell the first from the rest.
    frameAt(*fireball, FireballDraw, now + FrameSeconds);
    const auto live = liveParticles(fireball->emitter);
    ASSERT_GT(live.size(), 2u);
    // The first particle is placed at the previous position plus a factor from -1 to 1 times the
    // way to the new one. From -10 to 0 the way is 10, so it lies from -20 to 0, widened by the
    // jitter of 0.375.
    EXPECT_GE(live[0]->position[0], 2.0f * end - 0.375f) << "one displacement behind the end point";
    EXPECT_LE(live[0]->position[0], 0.375f);
    for (std::size_t at = 1; at < live.size(); ++at) {
        ASSERT_TRUE(near(live[at]->position, {0.0f, 0.0f, 0.0f}, 0.375f)) << "particle " << at;
    }
}

TEST_F(EffectRun, IsFinishedUntilAPassCountsParticlesAndAgainAfterTheLastRetires)
{
    auto aura = freshEffect(auraPreset);
    EXPECT_TRUE(aura->isFinished());
    framesUntil(*aura, SparkleDraw, 0.5);
    EXPECT_TRUE(aura->isFinished()) << "stopped, nothing spawned";
    // A step updates and counts first and emits afterwards, so the count behind isFinished() lags
    // one frame behind the first particles.
    aura->trigger();
    frameAt(*aura, SparkleDraw, now + FrameSeconds);
    EXPECT_TRUE(aura->isFinished()) << "spawned, but not yet counted by a pass";
    frameAt(*aura, SparkleDraw, now + FrameSeconds);
    EXPECT_FALSE(aura->isFinished());
    // The run of 3 s plus a little more than the particles' life of 1 s, so that the last ones
    // born have retired as well.
    framesUntil(*aura, SparkleDraw, now + 3.0 + 1.1);
    EXPECT_TRUE(aura->emitter.stopped);
    EXPECT_TRUE(aura->isFinished());
}

TEST_F(EffectRun, TriggerDuringARunRestartsItForAFullDuration)
{
    auto aura = freshEffect(auraPreset);
    clockAt(1.0);
    aura->trigger();
    framesUntil(*aura, SparkleDraw, 2.5);
    aura->trigger();
    EXPECT_EQ(aura->emitter.stopTime, static_cast<float>(now) + 3.0f);
    // The second trigger at 2.5 moves the end from 4 s to 5.5 s, and 5.0 lies between the two.
    framesUntil(*aura, SparkleDraw, 5.0);
    EXPECT_FALSE(aura->emitter.stopped) << "the first run alone would have ended at 4 s";
}

// A row's renew puts the game's effect back as its preset built it, whatever ran and was set
// since, in the same place, so that the frame's and the keys' references still reach it.
TEST_F(EffectRun, RenewedGameEffectIsItsPresetAgainInThePlaceTheTableNames)
{
    // Steps are matched to the table's rows by index, so a row that is added or moved there needs
    // the same change here.
    const DrawStep steps[] = {FlameDraw, ExplosionDraw, SparkleDraw, FireballDraw, SparkleDraw};
    ASSERT_EQ(std::size(steps), EffectTable::rows().size());
    std::size_t index = 0;
    for (const EffectRow& row : EffectTable::rows()) {
        SCOPED_TRACE(row.name);
        // Taken before the renewal, to show afterwards that the effect was rebuilt where it stood
        // and not replaced by another object.
        Effect* const place = &row.effect;
        const std::unique_ptr<Effect> preset = row.fresh();
        EffectSettingValues tuned = settingValuesOf(row.effect);
        const auto rowOf = [](std::string_view name) {
            for (std::size_t at = 0; at < EffectSettingTable.size(); ++at) {
                if (name == EffectSettingTable[at].name) {
                    return at;
                }
            }
            // An unknown name gives an index past the last row and not that of some other setting.
            return EffectSettingTable.size();
        };
        // This position and the speed of 7.5 occur in none of the presets, so a renewal that left
        // either in place would show up in the comparison.
        tuned.at(rowOf("position")).numbers = {-4.0, 1.0, 0.0};
        tuned.at(rowOf("speed")).numbers[0] = 7.5;
        ASSERT_TRUE(giveSettingValues(row.effect, tuned));
        const DrawStep& step = steps[index++];
        // The clock goes back to 0.4 for each row, which works because each emitter keeps its own
        // last time.
        frameAt(row.effect, step, 0.4);
        clockAt(0.5);
        row.press(row.effect);
        framesUntil(row.effect, step, 1.0);
        // Without particles from the run, the checks after the renewal could pass on an effect
        // that had not been used at all.
        ASSERT_FALSE(row.effect.isFinished()) << "the run made particles";

        row.renew(row.effect);
        EXPECT_EQ(&EffectTable::rows()[EffectTable::indexOf(row)].effect, place);
        EXPECT_TRUE(settingValuesOf(row.effect) == settingValuesOf(*preset)) << "the preset's settings again";
        EXPECT_TRUE(row.effect.isFinished());
        EXPECT_EQ(row.effect.emitter.lastTime, 0.0f);
        EXPECT_EQ(row.effect.emitter.stopTime, preset->emitter.stopTime);
        EXPECT_EQ(row.effect.emitter.stopped, preset->emitter.stopped);
        EXPECT_EQ(row.effect.emitter.owed, 0.0f);
        EXPECT_EQ(row.effect.emitter.previousPosition, preset->emitter.previousPosition);
        std::size_t foreign = 0;
        for (const Particle& slot : row.effect.emitter.particles) {
            // Each slot points back to its emitter. A renewal that copied a temporary effect into
            // place along with its slots would leave them pointing at the temporary. Counting them
            // gives one message instead of one per slot.
            foreign += slot.emitter == &row.effect.emitter ? 0 : 1;
        }
        EXPECT_EQ(foreign, 0u) << "every slot belongs to the renewed emitter";
        EXPECT_TRUE(gamesprite::heldBy(row.effect.emitter));
    }
}
