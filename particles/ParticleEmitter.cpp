// ParticleEmitter: the setters, the clock, the per-frame step and the immediate-mode drawing.
#include "particles/ParticleEmitter.h"

#include "base/Clock.h"
#include "base/Platform.h"
#include "particles/SpriteDrawing.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// One vertex of a particle's square: offsets from the centre in half-edges, and the texture
// coordinate. The sprite is mirrored left to right (s runs from 1 on the left to 0).
struct Corner {
    float dx;  // half-edges along x
    float dy;  // half-edges along y
    double s;  // texture coordinate, 0..1
    double t;  // texture coordinate, 0..1
};

constexpr std::array<Corner, 4> SquareStrip{{
    {-1.0f, 1.0f, 1.0, 1.0},
    {1.0f, 1.0f, 0.0, 1.0},
    {-1.0f, -1.0f, 1.0, 0.0},
    {1.0f, -1.0f, 0.0, 0.0},
}};

// Draws one particle as a triangle strip of four vertices.
void drawSquare(const Particle& particle)
{
    const float half = particle.size * 0.5f;
    for (const Corner& corner : SquareStrip) {
        const float vertex[3] = {particle.position[0] + corner.dx * half, particle.position[1] + corner.dy * half,
                                 particle.position[2]};
        glTexCoord2d(corner.s, corner.t);
        glVertex3fv(vertex);
    }
}

} // namespace

ParticleEmitter::ParticleEmitter()
{
    for (Particle& slot : particles) {
        slot.age = Particle::FreeAge;
        slot.emitter = this;
    }
}

ParticleEmitter::~ParticleEmitter()
{
    if (texture != 0 && textureContext != nullptr && platform::currentGlContext() == textureContext) {
        const GLuint name = texture;
        glDeleteTextures(1, &name);
    }
}

void ParticleEmitter::setPosition(float x, float y, float z) { position = {x, y, z}; }

void ParticleEmitter::setDirection(float x, float y, float z) { direction = {x, y, z}; }

void ParticleEmitter::setSize(float start, float end)
{
    sizeStart = start;
    sizeEnd = end;
}

void ParticleEmitter::setAlpha(float start, float end)
{
    alphaStart = start;
    alphaEnd = end;
}

void ParticleEmitter::setColors(float r0, float g0, float b0, float r1, float g1, float b1)
{
    colorStart = {r0, g0, b0};
    colorEnd = {r1, g1, b1};
}

void ParticleEmitter::setSpeed(float unitsPerSecond) { speed = unitsPerSecond; }

void ParticleEmitter::setLife(float seconds) { life = seconds; }

void ParticleEmitter::setSpread(float degrees) { spread = degrees; }

void ParticleEmitter::setJitter(std::int32_t min, std::int32_t max, float divisor)
{
    jitterMin = min;
    jitterMax = max;
    jitterDivisor = divisor == 0.0f ? 1.0f : divisor;
}

void ParticleEmitter::setGravity(float x, float y, float z) { gravity = {x, y, z}; }

void ParticleEmitter::setVelocity(float x, float y, float z) { velocity = {x, y, z}; }

void ParticleEmitter::setRate(std::uint32_t particlesPerSecond) { rate = particlesPerSecond; }

void ParticleEmitter::setStopped(bool flag) { stopped = flag; }

void ParticleEmitter::setAttract(bool flag) { attract = flag; }

void ParticleEmitter::stopAfter(float seconds) { stopTime = gameclock::now() + seconds; }

void ParticleEmitter::resetClock() { lastTime = 0.0f; }

bool ParticleEmitter::loadTexture(const char* fileName)
{
    spriteFile = fileName;
    return loadTga(image, fileName);
}

std::uint32_t ParticleEmitter::aliveCount() const { return alive; }

bool ParticleEmitter::step(float now, StepMode mode, float burst)
{
    if (stopTime != 0.0f && stopTime < now) {
        stopped = true;
    }
    if (lastTime == 0.0f) {
        lastTime = now;
    }
    const float dt = now - lastTime;
    if (!stopped) {
        for (int axis = 0; axis < 3; ++axis) {
            position[axis] += dt * velocity[axis];
        }
    }
    if (mode != StepMode::EmitOnly) {
        lastTime = now;
        updatePass(dt);
    }
    if (mode != StepMode::UpdateOnly) {
        emit(dt, burst);
    }
    return true;
}

void ParticleEmitter::updatePass(float dt)
{
    alive = 0;
    for (Particle& slot : particles) {
        if (slot.age >= 0.0f && slot.update(dt)) {
            ++alive;
        }
    }
}

// Spawns the whole particles of this request and keeps its fraction in owed. No more than the
// pool can ever be spawned at once, so the count is capped there before it becomes an integer;
// the rest of a larger request is dropped just as it would be for want of free slots.
void ParticleEmitter::emit(float dt, float burst)
{
    const float total = static_cast<float>(rate) * dt + owed + burst;
    if (stopped) {
        owed = total;
        previousPosition = position;
        return;
    }
    std::uint32_t count = 0;
    if (std::isfinite(total)) {
        const float whole = std::trunc(total);
        owed = total - whole;
        if (whole >= static_cast<float>(MaxParticles)) {
            count = MaxParticles;
        } else if (whole > 0.0f) {
            count = static_cast<std::uint32_t>(whole);
        }
    } else {
        owed = 0.0f;
        count = total > 0.0f ? MaxParticles : 0;
    }
    if (count == 0) {
        previousPosition = position;
        return;
    }
    spawnInto(count);
}

// Gives up to count free slots, lowest index first, a new particle.
void ParticleEmitter::spawnInto(std::uint32_t count)
{
    for (Particle& slot : particles) {
        if (count == 0) {
            return;
        }
        if (slot.age < 0.0f) {
            slot.spawn(*this);
            --count;
        }
    }
}

// Makes this emitter's own texture object in the current context the first time (or when the
// context that held the last one is no longer current) and returns it. Sharing one texture
// between emitters would make the GL finish every emitter's queued drawing before the next one
// may re-specify the sprite, so the emitters' fill could never overlap.
std::uint32_t ParticleEmitter::ownTexture()
{
    const void* context = platform::currentGlContext();
    if (texture == 0 || context != textureContext) {
        GLuint name = 0;
        glGenTextures(1, &name);
        texture = name;
        textureContext = context;
    }
    return texture;
}

void ParticleEmitter::render()
{
    drawWithSprite(ownTexture(), image, [this] {
        for (Particle& slot : particles) {
            slot.color[3] = slot.alpha;
            if (slot.age >= 0.0f) {
                glColor4fv(slot.color.data());
                glBegin(GL_TRIANGLE_STRIP);
                drawSquare(slot);
                glEnd();
            }
        }
    });
}
