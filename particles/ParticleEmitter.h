// ParticleEmitter: a fixed pool of particles, the settings new ones are born with, their sprite
// and the emitter's own small clock.
#pragma once

#include "particles/Particle.h"
#include "particles/StepMode.h"
#include "particles/TgaImage.h"
#include "particles/Vec.h"

#include <array>
#include <cstdint>
#include <string>

class ParticleEmitter {
public:
    static constexpr std::uint32_t MaxParticles = 2000;  // slots in every pool

    bool attract = false;          // pull every live particle towards position
    bool stopped = false;          // while set: no motion, no spawning, requests pile up in owed
    TgaImage image;                // the sprite drawn on every particle
    std::string spriteFile;        // the file image was last asked from, relative to the data folder
    std::uint32_t rate = 0;        // particles per second
    std::uint32_t alive = 0;       // particles that survived the latest update pass
    float lastTime = 0.0f;         // seconds, time of the latest update pass; 0 = unset
    float owed = 0.0f;             // particles requested but not yet spawned
    std::array<Particle, MaxParticles> particles;  // the pool, in index order
    Vec3 previousPosition{};       // world units: where the latest emission left the emitter
    Vec3 position{};               // world units: where particles are born
    Vec3 direction{};              // per-axis weights of the launch direction, unitless
    float sizeStart = 0.0f;        // world units
    float sizeEnd = 0.0f;          // world units
    float alphaStart = 0.0f;       // opacity, 0..1 nominal
    float alphaEnd = 0.0f;         // opacity, 0..1 nominal
    Vec3 colorStart{};             // R, G, B, 0..1 nominal
    Vec3 colorEnd{};               // R, G, B, 0..1 nominal
    float speed = 0.0f;            // world units per second
    float life = 0.0f;             // seconds, positive
    float spread = 0.0f;           // degrees: half-angle of the launch cone around +x
    std::int32_t jitterMin = 0;    // lowest whole-number birth offset, before the divisor
    std::int32_t jitterMax = 0;    // highest whole-number birth offset, before the divisor
    float jitterDivisor = 1.0f;    // the birth offset is divided by this; never 0
    Vec3 gravity{};                // world units per second squared
    Vec3 velocity{};               // world units per second: the emitter's own motion
    float stopTime = 0.0f;         // seconds; 0 = no stop time
    // The GL texture object the sprite is uploaded into, made at the first render; 0 = none yet.
    // It belongs to the context of textureContext (the seam's token of it).
    std::uint32_t texture = 0;
    const void* textureContext = nullptr;

    // Every slot starts free (age -1, as the first update pass would leave it) and linked to this
    // emitter, so that a burst before the first pass finds room.
    ParticleEmitter();

    // The slots point at their emitter, so it stays where it was built.
    ParticleEmitter(const ParticleEmitter&) = delete;
    ParticleEmitter& operator=(const ParticleEmitter&) = delete;
    ParticleEmitter(ParticleEmitter&&) = delete;
    ParticleEmitter& operator=(ParticleEmitter&&) = delete;
    // Deletes the texture object when its context is current; a context that is gone took the
    // texture with it, and no GL is called without one.
    ~ParticleEmitter();

    void setPosition(float x, float y, float z);
    void setDirection(float x, float y, float z);
    void setSize(float start, float end);
    void setAlpha(float start, float end);
    void setColors(float r0, float g0, float b0, float r1, float g1, float b1);
    void setSpeed(float unitsPerSecond);
    void setLife(float seconds);
    void setSpread(float degrees);
    // A divisor of 0 is stored as 1.
    void setJitter(std::int32_t min, std::int32_t max, float divisor);
    void setGravity(float x, float y, float z);
    void setVelocity(float x, float y, float z);
    void setRate(std::uint32_t particlesPerSecond);
    void setStopped(bool flag);
    void setAttract(bool flag);

    // Sets the stop time to the game clock's now plus seconds.
    void stopAfter(float seconds);

    // Unsets the clock, so the next step starts it with a zero interval.
    void resetClock();

    // Loads the sprite and remembers its file name; returns the loader's success flag.
    bool loadTexture(const char* fileName);

    // Particles that survived the latest update pass.
    std::uint32_t aliveCount() const;

    // Advances the emitter to now (seconds) and asks for burst extra particles; always true.
    bool step(float now, StepMode mode, float burst);

    // Draws every live particle as an additively blended, textured square. Needs a current GL
    // context; leaves texturing and blending off, and the depth test and the bound texture as it
    // found them.
    void render();

private:
    void updatePass(float dt);
    void emit(float dt, float burst);
    void spawnInto(std::uint32_t count);
    std::uint32_t ownTexture();
};
