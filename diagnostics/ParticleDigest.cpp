// FNV-1a over the bit patterns of the particle state.
#include "diagnostics/ParticleDigest.h"

#include "diagnostics/ParticleState.h"
#include "particles/EffectTable.h"
#include "particles/ParticleEmitter.h"

#include <array>
#include <cstddef>

namespace {

constexpr std::uint64_t FnvOffset = 14695981039346656037ull;
constexpr std::uint64_t FnvPrime = 1099511628211ull;

// Running hash: each add folds its argument into value, so the order of the calls matters as much
// as the data.
class Fnv {
public:
    std::uint64_t value = FnvOffset;

    void add(std::uint32_t word)
    {
        for (int byte = 0; byte < 4; ++byte) {
            // Takes the low byte first by shifting, so the result does not depend on the machine's
            // byte order: 0x01020304 goes in as 04, 03, 02, 01. The unsigned product wraps modulo
            // 2^64.
            value = (value ^ ((word >> (8 * byte)) & 0xffu)) * FnvPrime;
        }
    }
    void add(float number) { add(floatBits(number)); }
    void add(std::int32_t number) { add(static_cast<std::uint32_t>(number)); }
    void add(bool flag) { add(static_cast<std::uint32_t>(flag ? 1 : 0)); }
    template <std::size_t N>
    void add(const std::array<float, N>& numbers)
    {
        for (float number : numbers) {
            add(number);
        }
    }
};

} // namespace

// The field order is part of the digest: moving, adding or dropping a line changes the result for
// the same state. The emitter's image and texture are left out.
std::uint64_t digestEmitter(const ParticleEmitter& e)
{
    Fnv fnv;
    fnv.add(e.attract);
    fnv.add(e.stopped);
    fnv.add(e.rate);
    fnv.add(e.alive);
    fnv.add(e.lastTime);
    fnv.add(e.owed);
    fnv.add(e.previousPosition);
    fnv.add(e.position);
    fnv.add(e.direction);
    fnv.add(e.sizeStart);
    fnv.add(e.sizeEnd);
    fnv.add(e.alphaStart);
    fnv.add(e.alphaEnd);
    fnv.add(e.colorStart);
    fnv.add(e.colorEnd);
    fnv.add(e.speed);
    fnv.add(e.life);
    fnv.add(e.spread);
    fnv.add(e.jitterMin);
    fnv.add(e.jitterMax);
    fnv.add(e.jitterDivisor);
    fnv.add(e.gravity);
    fnv.add(e.velocity);
    fnv.add(e.stopTime);
    // Retired slots are hashed too, so stale values in them and the slot a particle occupies both
    // count.
    for (const Particle& p : e.particles) {
        fnv.add(p.position);
        fnv.add(p.velocity);
        fnv.add(p.color);
        fnv.add(p.colorRate);
        fnv.add(p.alpha);
        fnv.add(p.alphaRate);
        fnv.add(p.size);
        fnv.add(p.sizeRate);
        fnv.add(p.age);
        fnv.add(p.life);
    }
    return fnv.value;
}

EffectDigests digestEffects()
{
    EffectDigests digests;
    for (const EffectRow& row : EffectTable::rows()) {
        digests.push_back(digestEmitter(row.effect.emitter));
    }
    return digests;
}
