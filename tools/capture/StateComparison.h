// Comparing a replay's particle state with the one a record carries, number by number within a
// tolerance: the way to judge a replay where the digests cannot agree bit for bit, as for a record
// made with another compiler and C library, whose sine and cosine may round the last bit apart.
#pragma once

#include "diagnostics/ParticleState.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct StateComparison {
    // The largest difference allowed in any float: world units, seconds or colour (0..1). A
    // pixel of the battle view spans about 0.03 world units at the effects' distance.
    static constexpr float Tolerance = 1e-3f;

    bool comparable = false;  // the record carries the state of every effect it names
    bool sameShape = false;   // equal counts and the same live slots everywhere
    float largest = 0.0f;     // the largest float difference found
    std::string where;        // where that difference is, or the first shape mismatch
    std::size_t bitsOnly = 0;  // numbers equal in value but not in bits (0 and -0, NaNs)
    std::string firstBitsOnly;  // where the first of them is, with both bit patterns

    bool withinTolerance() const { return comparable && sameShape && largest <= Tolerance; }

    // For a state within the tolerance whose digest differs: how close it is and where it
    // departs, the largest difference named; when every number is equal, what else the digest
    // saw differ.
    std::string closeness() const;
};

// Compares effect by effect: names[i] is the effect whose recorded and replayed states are
// recorded[i] and replayed[i] (the three of one length).
StateComparison compareStates(const std::vector<std::string>& names,
                              const std::vector<std::optional<EmitterState>>& recorded,
                              const std::vector<EmitterState>& replayed);
