// Judging a replay's particle state against a record's within the tolerance.
#include "tools/capture/StateComparison.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

// Checks how compareStates judges replayed particle states against recorded ones, effect by
// effect. Each case starts from identical copies of the state built here, changes one replayed
// effect and looks at both the verdict and the place named. The place is reported for differences
// within the tolerance too. A second test covers a record that lacks a state.
EmitterState twoParticles()
{
    EmitterState state;
    state.counts = {0, 0, 300, 2, 0, 0};
    state.settings.fill(1.5f);
    state.liveSlots = {3, 9};
    state.live.assign(2 * EmitterState::ParticleNumbers, 0.25f);
    return state;
}

} // namespace

TEST(StateComparison, SmallDifferencesPassAndLargeOnesOrOtherParticlesFail)
{
    struct Case {
        const char* name;
        std::function<void(EmitterState&)> change;  // applied to the replayed third effect
        bool within;
        std::string where;  // the start of what the comparison names
    };
    // Slots 3 and 9 are alive and their numbers lie one after the other, so live[5] is number 5 of
    // particle 3, and live[ParticleNumbers] is number 0 of particle 9. Adding 0.0009 to 1.5
    // passes, while 0.26 against 0.25 does not.
    const Case cases[] = {
        {"identical", [](EmitterState&) {}, true, ""},
        {"a last-bit difference", [](EmitterState& s) { s.live[5] = std::nextafter(0.25f, 1.0f); }, true, "c particle 3 number 5"},
        {"just inside", [](EmitterState& s) { s.settings[2] += 0.0009f; }, true, "c emitter setting 2"},
        {"past the tolerance", [](EmitterState& s) { s.live[EmitterState::ParticleNumbers] = 0.26f; }, false, "c particle 9 number 0"},
        {"a NaN against a number", [](EmitterState& s) { s.live[0] = NAN; }, false, "c particle 3 number 0"},
        {"another count alive", [](EmitterState& s) { s.counts[3] = 3; }, false, "c alive: recorded 2, replayed 3"},
        {"other slots alive", [](EmitterState& s) { s.liveSlots[1] = 10; }, false, "c: other particles are alive"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> names{"a", "b", "c", "d"};
        std::vector<std::optional<EmitterState>> recorded(names.size(), twoParticles());
        std::vector<EmitterState> replayed(names.size(), twoParticles());
        // Set on both sides before the case's own change, so every case also shows that matching
        // NaNs do not count as a difference.
        recorded[2]->live[1] = NAN;  // two NaNs agree
        replayed[2].live[1] = NAN;
        c.change(replayed[2]);
        const StateComparison result = compareStates(names, recorded, replayed);
        EXPECT_EQ(result.withinTolerance(), c.within) << c.name << ": largest " << result.largest << " at " << result.where;
        EXPECT_EQ(result.where.rfind(c.where, 0), 0u) << c.name << ": expected '" << c.where << "', got '" << result.where << "'";
    }
}

TEST(StateComparison, RecordWithoutTheStateCannotBeCompared)
{
    const std::vector<std::string> names{"a", "b", "c"};
    std::vector<std::optional<EmitterState>> recorded(names.size(), EmitterState{});
    // One missing state among three is enough to make the whole record impossible to compare, and
    // withinTolerance must then be false.
    recorded[1].reset();
    const StateComparison result = compareStates(names, recorded, std::vector<EmitterState>(names.size()));
    EXPECT_FALSE(result.comparable);
    EXPECT_FALSE(result.withinTolerance());
    EXPECT_EQ(result.where, "the record carries no particle state");
}
