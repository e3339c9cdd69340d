// The emitter's step without a GL: emission counts and what is owed, stopping, the three modes,
// birth placement and launch, the update pass and retirement. Every time is given explicitly
// and the generator is seeded, so nothing here sleeps or depends on the machine.
#include "tests/support/TestClock.h"
#include "base/Random.h"
#include "particles/ParticleEmitter.h"
#include "tests/support/ParticleTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <vector>

using particletest::liveParticles;
using particletest::liveSlots;
using particletest::quietEmitter;

namespace {

// Steps here take their time as an argument; the test clock matters just for stopAfter, which
// reads it. It is still reset after each test because it is shared by the process.
class EmitterTest : public ::testing::Test {
protected:
    // The same seed before each test makes its random draws independent of which tests ran
    // earlier.
    void SetUp() override { gamerandom::seed(1); }
    void TearDown() override { testclock::setSeconds(0.0); }
};

} // namespace

// 0.025 s has no exact float, and a difference of clock readings just below it would make the
// carry land a hair under a whole particle. The frames are therefore 209716 / 2^23 s apart (0.1 us
// over 0.025 s), which times near 1 s hold exactly.
TEST_F(EmitterTest, RateBelowTheFrameRateCarriesItsFractionInOwed)
{
    // Floats from 1 to 2 are 2^-23 apart, so 1 plus any whole multiple of this interval below 1 is
    // an exact float, and so are the differences between frames.
    constexpr double Interval = 209716.0 / 8388608.0;  // seconds
    auto emitter = quietEmitter(1.0f);
    // 100 per second over 0.025 s owes 2.5 particles per step, a number that has to be carried to
    // come out right.
    emitter->setRate(100);
    std::vector<int> spawned;
    std::vector<float> owed;
    int before = 0;
    for (int frame = 1; frame <= 8; ++frame) {
        emitter->step(static_cast<float>(1.0 + frame * Interval), StepMode::UpdateAndEmit, 0.0f);
        // The difference counts this step's births as long as no particle retires in between.
        spawned.push_back(liveSlots(*emitter) - before);
        owed.push_back(emitter->owed);
        before = liveSlots(*emitter);
    }
    // The first step owes 2.5, spawns 2 and keeps 0.5; the second owes 0.5 + 2.5 = 3, spawns 3 and
    // keeps nothing. The pair then repeats.
    EXPECT_EQ(spawned, (std::vector<int>{2, 3, 2, 3, 2, 3, 2, 3}));
    for (std::size_t at = 0; at < owed.size(); ++at) {
        const float expected = at % 2 == 0 ? 0.5f : 0.0f;
        // The interval is slightly over 0.025 s, so a tiny surplus builds up over the eight steps,
        // and the tolerance covers it.
        EXPECT_NEAR(owed[at], expected, 0.01) << "after step " << at + 1;
    }
}

TEST_F(EmitterTest, BurstFillsOnlyFreeSlotsAndDropsTheRest)
{
    struct Case {
        int freeSlots;
        float burst;
        int spawned;
    };
    // The rows cover more room than needed, an exact fit, too little room, none, and a request for
    // the whole pool.
    const Case cases[] = {{2000, 1000, 1000}, {1000, 1000, 1000}, {400, 1000, 400}, {0, 1000, 0}, {2000, 2000, 2000}};
    for (const Case& c : cases) {
        auto emitter = quietEmitter(1.0f);
        // Fills the pool until the wanted number of slots is left: for 400 free slots it asks for
        // 1600 particles first.
        emitter->step(1.0f, StepMode::EmitOnly, static_cast<float>(2000 - c.freeSlots));
        ASSERT_EQ(liveSlots(*emitter), 2000 - c.freeSlots);
        emitter->step(1.0f, StepMode::EmitOnly, c.burst);
        EXPECT_EQ(liveSlots(*emitter), 2000 - c.freeSlots + c.spawned) << c.freeSlots << " free, burst " << c.burst;
        EXPECT_EQ(emitter->owed, 0.0f) << "the unplaced particles are not kept";
        // Once every slot is free again, nothing of the dropped request comes back.
        emitter->step(1.0f + emitter->life, StepMode::UpdateOnly, 0.0f);
        // The step before this went a full life past the birth, where age equals life, so all the
        // slots are free again.
        ASSERT_EQ(liveSlots(*emitter), 0);
        // A burst of 0 still pays out whatever is owed, so dropped particles that had been kept
        // would be born here.
        emitter->step(1.0f + emitter->life, StepMode::EmitOnly, 0.0f);
        EXPECT_EQ(liveSlots(*emitter), 0) << c.freeSlots << " free, burst " << c.burst;
    }
}

// Requests of any size, sign or value: at most the pool is spawned, the fraction is what stays.
TEST_F(EmitterTest, OutsizedAndNonsenseRequestsAreBoundedByThePool)
{
    struct Case {
        float burst;
        int spawned;
        float owed;
    };
    // The whole part of the request is taken out and the fraction is kept with its sign: 2.75
    // spawns 2 and keeps 0.75, -2.5 spawns none and keeps -0.5, -5 keeps nothing. Infinity fills
    // the pool, and a NaN must not stay in the owed amount, where it would spoil all later sums.
    const Case cases[] = {
        {1e12f, 2000, 0.0f},
        {4294967296.0f, 2000, 0.0f},  // 2^32, where a 32-bit count would wrap to 0
        {std::numeric_limits<float>::infinity(), 2000, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0, 0.0f},
        {-5.0f, 0, 0.0f},
        {-2.5f, 0, -0.5f},
        {2.75f, 2, 0.75f},
    };
    for (const Case& c : cases) {
        auto emitter = quietEmitter(1.0f);
        emitter->step(1.0f, StepMode::EmitOnly, c.burst);
        EXPECT_EQ(liveSlots(*emitter), c.spawned) << "burst " << c.burst;
        // An exact comparison works because 0.75 and -0.5 are exact floats.
        EXPECT_EQ(emitter->owed, c.owed) << "burst " << c.burst;
    }
}

TEST_F(EmitterTest, StoppedEmitterOwesEverythingAndReleasesItAtOnce)
{
    auto emitter = quietEmitter(1.0f);
    emitter->setRate(300);
    // The velocity is there to be ignored: first because the emitter is stopped, later because the
    // interval is zero.
    emitter->setVelocity(1.0f, 0.0f, 0.0f);
    emitter->setStopped(true);
    // Twenty steps of 0.5 s make 10 s, and at 300 per second 3000 are owed. The last step is at 11
    // s.
    for (int frame = 1; frame <= 20; ++frame) {
        emitter->step(1.0f + 0.5f * static_cast<float>(frame), StepMode::UpdateAndEmit, 0.0f);
    }
    EXPECT_NEAR(emitter->owed, 3000.0f, 0.01f);
    EXPECT_EQ(liveSlots(*emitter), 0);
    EXPECT_EQ(emitter->position, (Vec3{0.0f, 0.0f, 0.0f})) << "a stopped emitter keeps its place";

    emitter->setStopped(false);
    // Without the reset, the step at 20 s would cover the 9 s since the last one and carry the
    // emitter 9 units along x.
    emitter->resetClock();
    emitter->step(20.0f, StepMode::UpdateAndEmit, 0.0f);
    EXPECT_EQ(liveSlots(*emitter), 2000) << "every free slot is filled by the first step";
    EXPECT_EQ(emitter->owed, 0.0f) << "what found no slot is dropped";
    EXPECT_EQ(emitter->position, (Vec3{0.0f, 0.0f, 0.0f})) << "the restarted clock gives a zero interval";
    EXPECT_EQ(emitter->aliveCount(), 0u) << "the pass ran before the release";
}

TEST_F(EmitterTest, StopsOnlyOnceTheStopTimeHasPassed)
{
    struct Case {
        float clockAtStopAfter;  // seconds
        // Negative is a mark for this table alone; the row with it leaves the stop time at 0.
        float runFor;            // seconds; no stopAfter when negative
        float now;               // seconds
        bool stopped;
    };
    const Case cases[] = {
        {2.0f, 3.0f, 5.0f, false},      // equal is not past
        {2.0f, 3.0f, 5.001f, true},
        {2.0f, 3.0f, 4.0f, false},
        {0.0f, -1.0f, 1.0e6f, false},   // no stop time at all
    };
    for (const Case& c : cases) {
        auto emitter = quietEmitter(1.0f);
        if (c.runFor >= 0.0f) {
            // stopAfter adds the run to the current clock, not to the time of the emitter's last
            // step, so the clock has to be set first: 2 + 3 = 5.
            testclock::setSeconds(c.clockAtStopAfter);
            emitter->stopAfter(c.runFor);
            EXPECT_EQ(emitter->stopTime, c.clockAtStopAfter + c.runFor);
        }
        emitter->step(c.now, StepMode::UpdateAndEmit, 0.0f);
        EXPECT_EQ(emitter->stopped, c.stopped) << "stop time " << emitter->stopTime << ", now " << c.now;
    }
}

TEST_F(EmitterTest, RestartKeepsTheOldStopTime)
{
    auto emitter = quietEmitter(1.0f);
    testclock::setSeconds(1.0);
    // The stop time becomes 1 + 1 = 2 s, which the step at 3 s has passed.
    emitter->stopAfter(1.0f);
    emitter->step(3.0f, StepMode::UpdateAndEmit, 0.0f);
    ASSERT_TRUE(emitter->stopped);
    emitter->setStopped(false);
    // Clearing the flag leaves the stop time at 2 s, so this step stops the emitter again before
    // it emits, and the burst of 5 brings nothing. A caller that restarts an emitter needs a new
    // stop time as well.
    emitter->step(3.5f, StepMode::UpdateAndEmit, 5.0f);
    EXPECT_TRUE(emitter->stopped) << "the stop time is still behind";
    EXPECT_EQ(liveSlots(*emitter), 0);
}

TEST_F(EmitterTest, UpdateOnlyNeverSpawns)
{
    auto emitter = quietEmitter(1.0f);
    emitter->setRate(1000);
    // Three sources are offered at once: an amount already owed, a rate over a full second, and a
    // burst. This mode must use none of them and leave the owed amount as it is.
    emitter->owed = 50.0f;
    emitter->step(2.0f, StepMode::UpdateOnly, 100.0f);
    EXPECT_EQ(liveSlots(*emitter), 0);
    EXPECT_EQ(emitter->owed, 50.0f);
    EXPECT_EQ(emitter->lastTime, 2.0f);
}

TEST_F(EmitterTest, EmitOnlyNeitherAgesNorMovesNorCounts)
{
    auto emitter = quietEmitter(1.0f);
    emitter->setDirection(1.0f, 0.0f, 0.0f);
    emitter->setSpeed(2.0f);
    // Born at the time of the last update, so the next pass ages these three by the full half
    // second to 1.5.
    emitter->step(1.0f, StepMode::EmitOnly, 3.0f);
    emitter->step(1.5f, StepMode::UpdateOnly, 0.0f);
    ASSERT_EQ(emitter->aliveCount(), 3u);
    // Copied, because the slot itself is compared again after the next steps.
    const Particle before = emitter->particles[0];

    // The velocity is set after the first pass, so the emitter is still at the origin when the
    // EmitOnly step begins.
    emitter->setVelocity(1.0f, 0.0f, 0.0f);
    // From the last update at 1.5 to 2.5 is one second, which takes the emitter from 0 to 1 on x
    // while its particles stay as they are.
    emitter->step(2.5f, StepMode::EmitOnly, 0.0f);
    EXPECT_EQ(emitter->particles[0].age, before.age);
    EXPECT_EQ(emitter->particles[0].position, before.position);
    EXPECT_EQ(emitter->particles[0].velocity, before.velocity);
    EXPECT_EQ(emitter->aliveCount(), 3u);
    EXPECT_EQ(emitter->lastTime, 1.5f) << "the clock is the update pass's";
    EXPECT_EQ(emitter->position[0], 1.0f) << "the emitter itself moves over the interval";

    // The next update pass measures from the previous pass, so the emitter covers that second again.
    emitter->step(2.5f, StepMode::UpdateOnly, 0.0f);
    EXPECT_EQ(emitter->position[0], 2.0f);
    // The particle ages once for that second, from 0.5 to 1.5, since the EmitOnly step did not age
    // it.
    EXPECT_EQ(emitter->particles[0].age, before.age + 1.0f);
}

TEST_F(EmitterTest, AliveCountsOnlyTheSurvivorsOfTheLastPass)
{
    auto emitter = quietEmitter(1.0f);
    // The pass runs before the emission, so it counts an empty pool and the ten born afterwards
    // wait for the next step.
    emitter->step(1.25f, StepMode::UpdateAndEmit, 10.0f);
    EXPECT_EQ(liveSlots(*emitter), 10);
    EXPECT_EQ(emitter->aliveCount(), 0u) << "spawned after the pass";
    for (const Particle* particle : liveParticles(*emitter)) {
        EXPECT_EQ(particle->age, 0.0f) << "not aged by the step that spawned it";
    }
    emitter->step(1.5f, StepMode::UpdateAndEmit, 0.0f);
    EXPECT_EQ(emitter->aliveCount(), 10u);
}

TEST_F(EmitterTest, ParticleRetiresWhenItsAgeReachesItsLife)
{
    auto emitter = quietEmitter(1.0f);
    emitter->setLife(0.5f);
    emitter->step(1.0f, StepMode::EmitOnly, 1.0f);
    emitter->step(1.25f, StepMode::UpdateOnly, 0.0f);
    EXPECT_EQ(emitter->aliveCount(), 1u) << "age 0.25 of 0.5";
    // The times are sums of powers of two, so the age is exactly 0.5, and the test can settle that
    // reaching the life is enough to retire.
    emitter->step(1.5f, StepMode::UpdateOnly, 0.0f);
    EXPECT_EQ(emitter->aliveCount(), 0u) << "age exactly 0.5 of 0.5";
    // Retiring writes the age that marks a slot as free, which makes it available to the next
    // emission.
    EXPECT_EQ(emitter->particles[0].age, -1.0f);
}

TEST_F(EmitterTest, ConstructedSlotsAreFreeSoABurstBeforeTheFirstPassIsBorn)
{
    // Built directly and without the helper, so that the slots are seen as the constructor leaves
    // them.
    auto emitter = std::make_unique<ParticleEmitter>();
    for (const Particle& slot : emitter->particles) {
        ASSERT_EQ(slot.age, Particle::FreeAge);
        // Each slot must know its emitter from the start, since a burst may use it before any pass
        // has run.
        ASSERT_EQ(slot.emitter, emitter.get());
    }
    EXPECT_EQ(liveSlots(*emitter), 0);
    emitter->setLife(1.0f);
    emitter->step(1.0f, StepMode::EmitOnly, 5.0f);
    EXPECT_EQ(liveSlots(*emitter), 5) << "the burst found free slots";
    EXPECT_EQ(emitter->owed, 0.0f);

    // At the same time as the burst, so this pass counts the five without ageing them.
    emitter->step(1.0f, StepMode::UpdateOnly, 0.0f);
    EXPECT_EQ(emitter->aliveCount(), 5u);
    EXPECT_EQ(liveSlots(*emitter), 5);
}

// An EmitOnly step can start the clock, so the first pass over constructed slots may run with a
// negative interval (a clock set back); they must not be taken for particles of nobody.
TEST_F(EmitterTest, FirstPassRunningBackwardsIsHarmless)
{
    auto emitter = std::make_unique<ParticleEmitter>();
    emitter->setGravity(0.0f, -1.0f, 0.0f);
    emitter->step(5.0f, StepMode::EmitOnly, 0.0f);
    // The interval is 4 - 5 = -1 s. Gravity of -1 over it would give a slot a velocity of +1, and
    // ageing would move its mark away from the free value, so both checks below would notice.
    emitter->step(4.0f, StepMode::UpdateOnly, 0.0f);
    EXPECT_EQ(liveSlots(*emitter), 0);
    EXPECT_EQ(emitter->particles[0].velocity, (Vec3{0.0f, 0.0f, 0.0f})) << "a free slot is not moved";
    EXPECT_EQ(emitter->particles[0].age, Particle::FreeAge);
}

TEST_F(EmitterTest, JitterOffsetsAreWholeStepsOfTheDivisor)
{
    struct Case {
        int min, max;
        float divisor;
        float step;  // the spacing of the offsets
        float low, high;
    };
    // An offset is (min + draw % (max - min + 1)) / divisor. For -100..100 over 200 the draw is
    // taken modulo 201, giving steps of 0.005 from -0.5 to 0.5. The last rows fix what happens
    // when the span is zero or negative.
    const Case cases[] = {
        {-100, 100, 200.0f, 0.005f, -0.5f, 0.5f},
        {-75, 75, 200.0f, 0.005f, -0.375f, 0.375f},
        {-3, 3, 0.0f, 1.0f, -3.0f, 3.0f},   // a divisor of 0 divides by 1
        {4, 4, 2.0f, 1.0f, 2.0f, 2.0f},
        {5, 1, 1.0f, 1.0f, 5.0f, 7.0f},     // max below min: the modulo of -3 truncates, giving 5..7
        {5, 4, 1.0f, 1.0f, 5.0f, 5.0f},     // a span of 0 gives the lower end
        {0, -2, 1.0f, 1.0f, 0.0f, 0.0f},    // a span of -1 leaves no remainder
    };
    for (const Case& c : cases) {
        auto emitter = quietEmitter(1.0f);
        emitter->setJitter(c.min, c.max, c.divisor);
        // A divisor of 0 is replaced when it is set, so the division at birth needs no check of
        // its own.
        EXPECT_EQ(emitter->jitterDivisor, c.divisor == 0.0f ? 1.0f : c.divisor);
        // 2000 particles give 6000 offsets over at most 201 values, enough for both ends of each
        // range to turn up, as the checks after the loop need.
        emitter->step(1.0f, StepMode::EmitOnly, 2000.0f);
        float lowest = std::numeric_limits<float>::max();
        // lowest() is the most negative float; min() would be the smallest positive one, and a
        // range below zero would not replace it.
        float highest = std::numeric_limits<float>::lowest();
        for (const Particle* particle : liveParticles(*emitter)) {
            for (float offset : particle->position) {
                const float steps = offset / c.step;
                // Dividing by the spacing must give a whole number, for example -0.5 / 0.005 =
                // -100; the tolerance covers float rounding.
                ASSERT_NEAR(steps, std::round(steps), 1e-3) << "offset " << offset << " of range " << c.min << ".." << c.max;
                lowest = std::min(lowest, offset);
                highest = std::max(highest, offset);
            }
        }
        EXPECT_NEAR(lowest, c.low, 1e-6) << c.min << ".." << c.max << " / " << c.divisor;
        EXPECT_NEAR(highest, c.high, 1e-6) << c.min << ".." << c.max << " / " << c.divisor;
    }
}

TEST_F(EmitterTest, WidestJitterRangeDoesNotOverflow)
{
    auto emitter = quietEmitter(1.0f);
    // The number of values in this range is 2^32, which does not fit into 32 bits, so the span has
    // to be computed in a wider type.
    emitter->setJitter(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), 1.0f);
    emitter->step(1.0f, StepMode::EmitOnly, 50.0f);
    for (const Particle* particle : liveParticles(*emitter)) {
        for (float offset : particle->position) {
            // One draw of 0..32767 above the lower end.
            ASSERT_GE(offset, -2147483648.0f);
            // Floats of this size are 128 apart, so the limit is rounded in the same way as the
            // offsets are.
            ASSERT_LE(offset, -2147483648.0f + 32767.0f);
        }
    }
}

// The first particle of an emission is spread over the way the emitter went since the last one,
// whatever the interval; the rest start where the emitter is.
TEST_F(EmitterTest, FirstParticleIsPlacedAlongTheWayTheRestAtTheEmitter)
{
    // A zero interval is included because setPosition moves the emitter without any time passing,
    // and the spread must still follow that move.
    for (const float interval : {0.0f, 0.5f}) {
        auto emitter = quietEmitter(1.0f);
        emitter->step(1.0f, StepMode::EmitOnly, 0.0f);  // previousPosition = (0, 0, 0)
        emitter->setPosition(4.0f, -2.0f, 1.0f);
        emitter->step(1.0f + interval, StepMode::UpdateAndEmit, 3.0f);
        const auto live = liveParticles(*emitter);
        ASSERT_EQ(live.size(), 3u);
        const Vec3 newPosition{4.0f, -2.0f, 1.0f};
        for (int axis = 0; axis < 3; ++axis) {
            // The way starts at the origin, so on each axis it equals the new coordinate.
            const float way = newPosition[axis];
            const float placed = live[0]->position[axis];
            // The factor runs from -1 to 1, so the particle may also lie behind the start: from -4
            // to 4 on x. The smaller bound is picked by min because the way on y is negative.
            EXPECT_GE(placed, std::min(-way, way)) << "axis " << axis << ", interval " << interval;
            EXPECT_LE(placed, std::max(-way, way)) << "axis " << axis << ", interval " << interval;
        }
        EXPECT_NE(live[0]->position, newPosition) << "spread, not at the end of the way";
        EXPECT_EQ(live[1]->position, newPosition);
        EXPECT_EQ(live[2]->position, newPosition);
        // The next emission then measures its way from here.
        EXPECT_EQ(emitter->previousPosition, newPosition);
    }
}

TEST_F(EmitterTest, EmissionWithoutSpawnsLetsThePreviousPositionFollow)
{
    auto emitter = quietEmitter(1.0f);
    emitter->setPosition(3.0f, 0.0f, 0.0f);
    emitter->step(1.5f, StepMode::UpdateAndEmit, 0.0f);
    EXPECT_EQ(emitter->previousPosition, (Vec3{3.0f, 0.0f, 0.0f}));
    emitter->setStopped(true);
    emitter->setPosition(5.0f, 0.0f, 0.0f);
    // A stopped emitter does not spawn the burst, but its previous position still follows.
    // Otherwise the first particle after a restart would be spread over moves made during the
    // stop.
    emitter->step(2.0f, StepMode::UpdateAndEmit, 4.0f);
    EXPECT_EQ(emitter->previousPosition, (Vec3{5.0f, 0.0f, 0.0f}));
}

// The draws of one birth come in a fixed order: the placement pair per axis, one jitter draw per
// axis, then the azimuth pair before the polar pair. A seeded generator must give this particle.
TEST_F(EmitterTest, BirthDrawsComeInTheirFixedOrder)
{
    auto emitter = quietEmitter(1.0f);
    // Fixes the previous position at the origin before the move, so that the way is exactly the
    // new position.
    emitter->step(1.0f, StepMode::EmitOnly, 0.0f);
    emitter->setPosition(2.0f, 4.0f, -6.0f);
    emitter->setJitter(-10, 10, 20.0f);
    emitter->setDirection(1.0f, 2.0f, 3.0f);
    emitter->setSpread(90.0f);
    emitter->setSpeed(10.0f);
    // Seeded right before the birth, after all other steps, so the replay below starts from the
    // same state of the generator.
    gamerandom::seed(777);
    emitter->step(1.0f, StepMode::EmitOnly, 1.0f);

    gamerandom::seed(777);
    // The difference of two draws over 32767 lies from -1 to 1 and gathers around 0. The draws are
    // separate statements because C++ does not fix the order of two calls within one expression,
    // and a swap would turn the sign.
    const auto factor = [] {
        const int first = gamerandom::next();
        const int second = gamerandom::next();
        return static_cast<float>(first - second) / 32767.0f;
    };
    const Vec3 way{2.0f, 4.0f, -6.0f};
    Vec3 expectedPosition{};
    for (int axis = 0; axis < 3; ++axis) {
        expectedPosition[axis] = factor() * way[axis];
    }
    // A loop of its own, as jitter is drawn after the placement of all three axes; merging it with
    // the loop above would mix up the draws.
    for (float& coordinate : expectedPosition) {
        // -10..10 has 21 values, and over 20 they give offsets from -0.5 to 0.5.
        coordinate += static_cast<float>(-10 + gamerandom::next() % 21) / 20.0f;
    }
    const float azimuth = factor() * 2.0f * std::numbers::pi_v<float>;
    // The spread of 90 degrees limits the angle from the x axis on either side, converted here to
    // radians.
    const float polar = factor() * 90.0f * std::numbers::pi_v<float> / 180.0f;
    // The unit vector of the two angles, with +x as its axis, is scaled by the direction on each
    // axis (1, 2, 3) and then by the speed of 10.
    const Vec3 expectedVelocity{std::cos(polar) * 10.0f, std::sin(polar) * std::cos(azimuth) * 2.0f * 10.0f,
                                std::sin(polar) * std::sin(azimuth) * 3.0f * 10.0f};

    const Particle& born = emitter->particles[0];
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(born.position[axis], expectedPosition[axis], 1e-5) << "axis " << axis;
        EXPECT_NEAR(born.velocity[axis], expectedVelocity[axis], 1e-4) << "axis " << axis;
    }
    EXPECT_EQ(born.emitter, emitter.get());
}

TEST_F(EmitterTest, LaunchConeAroundPlusXWeightedByDirection)
{
    auto emitter = quietEmitter(1.0f);
    // Equal weights of 1 leave the unit vector as it is, so the speed stays 10 for any pair of
    // angles.
    emitter->setDirection(1.0f, 1.0f, 1.0f);
    emitter->setSpeed(10.0f);
    emitter->setSpread(30.0f);
    emitter->step(1.0f, StepMode::EmitOnly, 500.0f);
    const float cosHalfAngle = std::cos(30.0f * std::numbers::pi_v<float> / 180.0f);
    for (const Particle* particle : liveParticles(*emitter)) {
        const Vec3& v = particle->velocity;
        const float speed = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        ASSERT_NEAR(speed, 10.0f, 1e-4);
        // The cosine of 30 degrees is about 0.866, so at a speed of 10 the x part must be at least
        // about 8.66.
        ASSERT_GE(v[0] / speed, cosHalfAngle - 1e-6f) << "inside the cone of 30 degrees";
    }
}

TEST_F(EmitterTest, ZeroDirectionBirthsAtRestAndGravityAloneMoves)
{
    auto emitter = quietEmitter(1.0f);
    emitter->setSpeed(10.0f);
    emitter->setSpread(360.0f);
    emitter->setGravity(0.0f, -2.0f, 0.0f);
    emitter->step(1.0f, StepMode::EmitOnly, 20.0f);
    for (const Particle* particle : liveParticles(*emitter)) {
        // The direction weights each axis, so a zero direction cancels the speed of 10 and the
        // full spread alike.
        ASSERT_EQ(particle->velocity, (Vec3{0.0f, 0.0f, 0.0f}));
    }
    emitter->step(1.5f, StepMode::UpdateOnly, 0.0f);
    // The second is split into two steps because the move uses the old velocity: one single step
    // would leave the particle at the origin, with nothing to show for the gravity.
    emitter->step(2.0f, StepMode::UpdateOnly, 0.0f);
    const Particle& particle = emitter->particles[0];
    EXPECT_EQ(particle.velocity, (Vec3{0.0f, -2.0f, 0.0f}));
    // The move of each update uses the velocity from before it: 0, then -1 over half a second.
    EXPECT_EQ(particle.position, (Vec3{0.0f, -0.5f, 0.0f}));
}

TEST_F(EmitterTest, AttractionPullsInProportionToTheDistance)
{
    for (const bool attract : {true, false}) {
        auto emitter = quietEmitter(1.0f);
        emitter->step(1.0f, StepMode::EmitOnly, 1.0f);
        // The emitter is moved after the birth, which leaves the particle 2 units behind it on x.
        emitter->setPosition(2.0f, 0.0f, 0.0f);
        emitter->setAttract(attract);
        emitter->step(1.25f, StepMode::UpdateOnly, 0.0f);
        const float dt = 0.25f;
        // At a distance of 2 the pull is 10 units per second squared, so a quarter of a second
        // gives a velocity of 2.5.
        EXPECT_NEAR(emitter->particles[0].velocity[0], attract ? 10.0f * dt : 0.0f, 1e-6) << "attract " << attract;
        EXPECT_EQ(emitter->particles[0].velocity[1], 0.0f);
    }
}

TEST_F(EmitterTest, ColourOpacityAndSizeMoveLinearlyOverTheLife)
{
    auto emitter = quietEmitter(1.0f);
    emitter->setLife(2.0f);
    emitter->setColors(1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.5f);
    emitter->setAlpha(1.0f, 0.0f);
    emitter->setSize(3.0f, 2.0f);
    emitter->step(1.0f, StepMode::EmitOnly, 1.0f);
    // A reference to the slot, so it shows the values after the coming update as well.
    const Particle& particle = emitter->particles[0];
    EXPECT_EQ(particle.color, (Vec4{1.0f, 0.0f, 0.0f, 1.0f}));
    // 1.5 s of a life of 2 s is three quarters of the way: red goes from 1 to 0.25, blue from 0 to
    // 0.375 of 0.5, and the size from 3 to 2.25.
    emitter->step(2.5f, StepMode::UpdateOnly, 0.0f);
    EXPECT_NEAR(particle.color[0], 0.25f, 1e-6);
    EXPECT_NEAR(particle.color[1], 0.75f, 1e-6);
    EXPECT_NEAR(particle.color[2], 0.375f, 1e-6);
    EXPECT_NEAR(particle.alpha, 0.25f, 1e-6);
    // Opacity is held twice, on its own and as the colour's fourth component, and the two must
    // agree after each pass.
    EXPECT_EQ(particle.color[3], particle.alpha);
    EXPECT_NEAR(particle.size, 2.25f, 1e-6);
}

TEST_F(EmitterTest, EmitterMovesByItsVelocityWhileRunning)
{
    auto emitter = quietEmitter(1.0f);
    emitter->setVelocity(-20.0f, 2.0f, 0.0f);
    // Half a second at (-20, 2, 0) per second is a move of (-10, 1, 0) from the origin.
    emitter->step(1.5f, StepMode::UpdateAndEmit, 0.0f);
    EXPECT_EQ(emitter->position, (Vec3{-10.0f, 1.0f, 0.0f}));
}
