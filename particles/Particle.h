// Particle: one slot of an emitter's pool.
#pragma once

#include "particles/Vec.h"

class ParticleEmitter;

class Particle {
public:
    static constexpr float FreeAge = -1.0f;  // seconds: the age of a free slot

    ParticleEmitter* emitter = nullptr;  // non-owning: the emitter whose pool holds this slot
    Vec3 position{};                     // world units
    Vec3 velocity{};                     // world units per second
    Vec4 color{};                        // R, G, B 0..1 nominal; A mirrors alpha when drawn
    Vec3 colorRate{};                    // change of R, G, B per second
    float alpha = 0.0f;                  // opacity, 0..1 nominal
    float alphaRate = 0.0f;              // change of alpha per second
    float size = 0.0f;                   // edge of the drawn square, world units
    float sizeRate = 0.0f;               // change of size per second
    float age = 0.0f;                    // seconds; negative marks a free slot
    float life = 0.0f;                   // seconds; retired once age reaches it

    // Gives this slot a new particle born from source's settings at source's way.
    void spawn(ParticleEmitter& source);

    // Ages and moves the particle by dt seconds; returns false when it retires it.
    bool update(float dt);
};
