// The number-by-number comparison of particle states.
#include "tools/capture/StateComparison.h"

#include <cmath>
#include <cstdio>

namespace {

// Judges a replayed particle state against a recorded one and words the verdict. The comparison
// goes effect by effect: a differing count or set of live slots ends it there, while float
// differences are gathered over the whole run. The result separates differences in value from
// those in bits alone, and the closing message picks its wording from these two findings.
constexpr const char* CountNames[] = {"attract", "stopped", "rate", "alive", "jitter min", "jitter max"};

// The difference of two floats; equal infinities and two NaNs differ by nothing, anything else
// against a NaN or an infinity by an infinite amount.
float difference(float a, float b)
{
    // NaN compares unequal even to itself, so it must be settled before the equality test.
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b) ? 0.0f : INFINITY;
    }
    // Catches equal infinities, whose subtraction would give NaN; NaN would then fail every later
    // comparison and go unnoticed.
    if (a == b) {
        return 0.0f;
    }
    return std::fabs(a - b);
}

std::string bits(float number)
{
    // Eight hex digits and the terminating NUL.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(floatBits(number)));
    return text;
}

} // namespace

// Presupposes a result within the tolerance: the shape fields are not looked at here, so a
// mismatch would be worded as closeness. A value difference takes precedence over bit-only ones.
std::string StateComparison::closeness() const
{
    char tolerance[32];
    std::snprintf(tolerance, sizeof tolerance, "%g", static_cast<double>(Tolerance));
    if (largest > 0.0f) {
        char amount[32];
        std::snprintf(amount, sizeof amount, "%g", static_cast<double>(largest));
        return std::string("every particle is within ") + tolerance + " of the record (largest difference " + amount +
               ", at " + where + ")";
    }
    if (bitsOnly > 0) {
        return "every particle number equals the record's in value, but " + std::to_string(bitsOnly) +
               " differ in their bits only (0 against -0, or NaNs), first " + firstBitsOnly;
    }
    return "every number the record carries is equal bit for bit: the difference lies in the free particle slots, "
           "which the digest covers and the record leaves out";
}

StateComparison compareStates(const std::vector<std::string>& names,
                              const std::vector<std::optional<EmitterState>>& recorded,
                              const std::vector<EmitterState>& replayed)
{
    StateComparison result;
    // One missing state ends the comparison, since the loop below dereferences every recorded
    // state it reaches without a check.
    for (const auto& state : recorded) {
        if (!state) {
            result.where = "the record carries no particle state";
            return result;
        }
    }
    result.comparable = true;
    auto note = [&result](float was, float is, const std::string& place) {
        const float found = difference(was, is);
        // Strictly greater, so the first of several equal differences keeps its place; where stays
        // empty if no value differs.
        if (found > result.largest) {
            result.largest = found;
            result.where = place;
        }
        // 0 against -0 differs by 0 in value but has the bits 00000000 and 80000000.
        if (found == 0.0f && floatBits(was) != floatBits(is)) {
            if (result.bitsOnly++ == 0) {
                result.firstBitsOnly = place + ": recorded " + bits(was) + ", replayed " + bits(is);
            }
        }
    };
    for (std::size_t effect = 0; effect < replayed.size(); ++effect) {
        const EmitterState& was = *recorded[effect];
        const EmitterState& is = replayed[effect];
        const std::string& name = names[effect];
        for (std::size_t index = 0; index < EmitterState::Counts; ++index) {
            if (was.counts[index] != is.counts[index]) {
                // Overwrites the place of any float difference noted in an earlier effect;
                // sameShape stays false, so the result cannot pass as within tolerance.
                result.where = name + " " + CountNames[index] + ": recorded " + std::to_string(was.counts[index]) +
                               ", replayed " + std::to_string(is.counts[index]);
                return result;
            }
        }
        // Must precede the particle loop, which pairs numbers by index: with different slots it
        // would compare unrelated particles.
        if (was.liveSlots != is.liveSlots) {
            result.where = name + ": other particles are alive in the replay";
            return result;
        }
        for (std::size_t index = 0; index < EmitterState::Settings; ++index) {
            note(was.settings[index], is.settings[index], name + " emitter setting " + std::to_string(index));
        }
        for (std::size_t index = 0; index < was.live.size(); ++index) {
            // Live numbers are packed slot after slot: the quotient picks the live slot, the
            // remainder the number within that particle.
            const std::size_t slot = was.liveSlots[index / EmitterState::ParticleNumbers];
            note(was.live[index], is.live[index],
                 name + " particle " + std::to_string(slot) + " number " +
                     std::to_string(index % EmitterState::ParticleNumbers));
        }
    }
    result.sameShape = true;
    return result;
}
