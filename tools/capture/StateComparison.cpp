// The number-by-number comparison of particle states.
#include "tools/capture/StateComparison.h"

#include <cmath>

namespace {

constexpr const char* EffectNames[] = {"F1", "F2", "F3", "F4", "F5"};
constexpr const char* CountNames[] = {"attract", "stopped", "rate", "alive", "jitter min", "jitter max"};

// The difference of two floats; equal infinities and two NaNs differ by nothing, anything else
// against a NaN or an infinity by an infinite amount.
float difference(float a, float b)
{
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b) ? 0.0f : INFINITY;
    }
    if (a == b) {
        return 0.0f;
    }
    return std::fabs(a - b);
}

} // namespace

StateComparison compareStates(const std::array<std::optional<EmitterState>, 5>& recorded,
                              const std::array<EmitterState, 5>& replayed)
{
    StateComparison result;
    for (const auto& state : recorded) {
        if (!state) {
            result.where = "the record carries no particle state";
            return result;
        }
    }
    result.comparable = true;
    auto note = [&result](float found, const std::string& place) {
        if (found > result.largest) {
            result.largest = found;
            result.where = place;
        }
    };
    for (std::size_t effect = 0; effect < replayed.size(); ++effect) {
        const EmitterState& was = *recorded[effect];
        const EmitterState& is = replayed[effect];
        const std::string name = EffectNames[effect];
        for (std::size_t index = 0; index < EmitterState::Counts; ++index) {
            if (was.counts[index] != is.counts[index]) {
                result.where = name + " " + CountNames[index] + ": recorded " + std::to_string(was.counts[index]) +
                               ", replayed " + std::to_string(is.counts[index]);
                return result;
            }
        }
        if (was.liveSlots != is.liveSlots) {
            result.where = name + ": other particles are alive in the replay";
            return result;
        }
        for (std::size_t index = 0; index < EmitterState::Settings; ++index) {
            note(difference(was.settings[index], is.settings[index]), name + " emitter setting " + std::to_string(index));
        }
        for (std::size_t index = 0; index < was.live.size(); ++index) {
            const std::size_t slot = was.liveSlots[index / EmitterState::ParticleNumbers];
            note(difference(was.live[index], is.live[index]),
                 name + " particle " + std::to_string(slot) + " number " +
                     std::to_string(index % EmitterState::ParticleNumbers));
        }
    }
    result.sameShape = true;
    return result;
}
