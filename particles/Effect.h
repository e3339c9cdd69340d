// Effect: a drawable particle effect holding one emitter, with its per-frame and start operations.
#pragma once

#include "base/Drawable.h"
#include "particles/ParticleEmitter.h"

class Effect : public Drawable {
public:
    ParticleEmitter emitter;  // the particles of this effect
    float duration = 0.0f;    // seconds the emitter runs after a trigger

    // Advances the effect to the game clock's now and draws its emitter; needs a current GL
    // context.
    void draw() final;

    // What a frame does to the effect before drawing it: advances its emitter to now (seconds)
    // the effect's own way (emitting or not, with or without extra particles). No GL.
    virtual void advance(float now) = 0;

    // True when no particle survived the emitter's latest update pass.
    virtual bool isFinished() const;

    // Starts (or restarts) the effect.
    virtual void trigger() = 0;

    // Where the effect's particles are born, world units: where its next run starts.
    virtual Vec3 origin() const;

    // Moves where the particles are born, without a streak from the old place to the new one.
    virtual void setOrigin(const Vec3& point);

    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;
    ~Effect() override = default;

protected:
    // An emitter with nothing set; the derived class's constructor gives it its preset
    // (particles/EffectPreset.h), sprite and all.
    Effect();

    // Restarts the run from now, for a full duration, where the emitter stands.
    void restartInPlace();
};
