// The particle state as numbers; the fields are those the digest covers, in the same order.
#include "diagnostics/ParticleState.h"

#include "particles/EffectTable.h"
#include "particles/ParticleEmitter.h"

#include <cstdlib>

namespace {

// Flattens emitters into plain numbers whose meaning lies only in their order. emitterState writes
// the settings and then one row per live particle, with put copying an array and returning the
// place after it, so that each write starts where the last ended. effectStates does this for the
// five effects. A record carries no field names, so reordering the writes changes what its numbers
// mean.
template <std::size_t N>
float* put(float* at, const std::array<float, N>& numbers)
{
    for (float number : numbers) {
        *at++ = number;
    }
    return at;
}

} // namespace

EmitterState emitterState(const ParticleEmitter& e)
{
    EmitterState state;
    state.counts = {e.attract ? 1u : 0u, e.stopped ? 1u : 0u, e.rate, e.alive,
                    floatBits(e.jitterMin), floatBits(e.jitterMax)};
    float* at = state.settings.data();
    *at++ = e.lastTime;
    *at++ = e.owed;
    at = put(at, e.previousPosition);
    at = put(at, e.position);
    at = put(at, e.direction);
    *at++ = e.sizeStart;
    *at++ = e.sizeEnd;
    *at++ = e.alphaStart;
    *at++ = e.alphaEnd;
    at = put(at, e.colorStart);
    at = put(at, e.colorEnd);
    *at++ = e.speed;
    *at++ = e.life;
    *at++ = e.spread;
    *at++ = e.jitterDivisor;
    at = put(at, e.gravity);
    at = put(at, e.velocity);
    *at++ = e.stopTime;
    if (at != state.settings.data() + EmitterState::Settings) {
        std::abort();  // a field was added to one list and not the other
    }
    for (std::uint32_t slot = 0; slot < ParticleEmitter::MaxParticles; ++slot) {
        const Particle& p = e.particles[slot];
        // A negative age marks a free slot; a particle of age exactly 0 is still live.
        if (p.age < 0.0f) {
            continue;
        }
        state.liveSlots.push_back(slot);
        // Rows are packed without gaps: the third live particle starts at 2 * 19 = 38, whatever
        // its slot.
        const std::size_t first = state.live.size();
        state.live.resize(first + EmitterState::ParticleNumbers);
        // Taken after the resize, which may move the vector's storage and leave an earlier pointer
        // dangling.
        float* number = state.live.data() + first;
        number = put(number, p.position);
        number = put(number, p.velocity);
        number = put(number, p.color);
        number = put(number, p.colorRate);
        *number++ = p.alpha;
        *number++ = p.alphaRate;
        *number++ = p.size;
        *number++ = p.sizeRate;
        *number++ = p.age;
        *number++ = p.life;
        if (number != state.live.data() + state.live.size()) {
            std::abort();  // a field was added to one list and not the other
        }
    }
    return state;
}

std::vector<EmitterState> effectStates()
{
    std::vector<EmitterState> states;
    for (const EffectRow& row : EffectTable::rows()) {
        states.push_back(emitterState(row.effect.emitter));
    }
    return states;
}
