// The effects' real draw on the offscreen context, and the keys and the frame that drive the
// game's effects. The clock is the test clock; each test runs in a fresh process natively, so the
// effects of the table start as built. The program runs in the data folder, so that the effects
// draw with the game's sprite; every test fails when they hold none.
#include "app/Camera.h"
#include "base/Clock.h"
#include "tests/support/TestClock.h"
#include "base/Platform.h"
#include "base/Shell.h"
#include "base/Random.h"
#include "app/Scene.h"
#include "particles/EffectPresets.h"
#include "particles/EffectTable.h"
#include "tests/support/GameSprite.h"
#include "tests/support/ParticleTestHelpers.h"
#include "tests/support/GlFixture.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

using particletest::liveParticles;
using particletest::liveSlots;

namespace {

// The game's effect of that name.
Effect& gameEffect(const char* name) { return EffectTable::named(name)->effect; }

constexpr double FrameSeconds = 1.0 / 60.0;

class EffectDraw : public GlFixture {
protected:
    void SetUp() override
    {
        GlFixture::SetUp();
        ASSERT_TRUE(gamesprite::heldByTheGameEffects());
        gamerandom::seed(1);
        resizeScene(Width, Height);
        initScene();
    }
    void TearDown() override
    {
        testclock::setSeconds(0.0);
        GlFixture::TearDown();
    }

    void clockAt(double seconds)
    {
        now = seconds;
        testclock::setSeconds(now);
    }

    // A cleared frame seen through the camera, with effect drawn into it at time seconds.
    void drawAt(Effect& effect, double seconds)
    {
        // The clock is set before the draw because the effect works out its interval from it.
        clockAt(seconds);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        camera.look();
        effect.draw();
    }

    // Draws every 1/60 s after the current time, up to and including until.
    void drawUntil(Effect& effect, double until)
    {
        // Adding 1/60 over and over gathers rounding error. The small tolerance keeps the last
        // step when the sum lands just above until, as it could after the 600 steps to 10 s.
        while (now + FrameSeconds <= until + 1e-9) {
            drawAt(effect, now + FrameSeconds);
        }
    }

    // The sum of every colour channel of the frame, 0..255 each.
    std::uint64_t channelSum() const
    {
        std::uint64_t sum = 0;
        const std::vector<std::uint8_t> pixels = readPixels();
        for (std::size_t at = 0; at < pixels.size(); at += 4) {
            sum += std::uint64_t{pixels[at]} + pixels[at + 1] + pixels[at + 2];
        }
        return sum;
    }

    double now = 0.0;  // seconds
};

GLint textureSide(GLuint texture, GLenum which)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, which, &value);
    glBindTexture(GL_TEXTURE_2D, 0);
    return value;
}

} // namespace

// The flame drawn with the sprite it holds, against the very same particles drawn with its image
// taken away, as flat squares. The sprite is a glow, black at its corners, so the textured frame
// holds far less light than the flat one (1.1 against 2.6 million, measured); flat squares both
// times would give the same sum.
TEST_F(EffectDraw, FlameIsDrawnWithTheSpritesGlowNotAsFlatSquares)
{
    struct Run {
        std::unique_ptr<FlameEffect> flame;
        std::uint64_t light = 0;
    };
    const auto run = [this](bool withSprite) {
        Run result{freshEffect(flamePreset)};
        if (!withSprite) {
            result.flame->emitter.image = TgaImage{};
        }
        gamerandom::seed(1);
        clockAt(1.0);
        result.flame->trigger();
        drawUntil(*result.flame, 1.5);
        result.light = channelSum();
        return result;
    };
    const Run textured = run(true);
    ASSERT_TRUE(gamesprite::heldBy(textured.flame->emitter));
    EXPECT_EQ(textureSide(textured.flame->emitter.texture, GL_TEXTURE_WIDTH), GLint(textured.flame->emitter.image.width))
        << "the sprite is the texture the squares were drawn with";
    EXPECT_EQ(textureSide(textured.flame->emitter.texture, GL_TEXTURE_HEIGHT), GLint(textured.flame->emitter.image.height));
    const Run flat = run(false);
    ASSERT_EQ(flat.flame->emitter.aliveCount(), textured.flame->emitter.aliveCount()) << "the same particles both times";
    EXPECT_GT(textured.light, 0u);
    EXPECT_LT(textured.light * 5, flat.light * 3) << "channel sums: " << textured.light << " with the sprite, " << flat.light
                                              << " as flat squares";
}

TEST_F(EffectDraw, FlameDrawUpdatesEmitsAndShowsItsParticlesAroundItsPlace)
{
    auto flame = freshEffect(flamePreset);
    // These 600 draws come before trigger(), so the zero counts below show that drawing alone does
    // not start the flame.
    drawUntil(*flame, 10.0);
    EXPECT_EQ(liveSlots(flame->emitter), 0);
    EXPECT_EQ(litPixels(0, 0, Width, Height), 0) << "nothing is drawn before the first trigger";

    flame->trigger();
    drawAt(*flame, now + FrameSeconds);
    EXPECT_EQ(liveSlots(flame->emitter), 2000);
    // A second draw is needed because aliveCount() is taken in the update, before that draw emits.
    // The 2000 particles spawned by the first draw are counted here.
    drawAt(*flame, now + FrameSeconds);
    EXPECT_EQ(flame->emitter.aliveCount(), 2000u);
    // (3, 0, 0) is seen about 109 pixels right of the centre; the flame reaches about a unit out.
    EXPECT_GT(litPixels(480, 270, 540, 330, 40), 1000);
    EXPECT_EQ(litPixels(0, 0, 400, Height), 0) << "nothing left of the centre";
}

TEST_F(EffectDraw, ExplosionDrawOnlyUpdatesAndBurstAddsWithoutDrawing)
{
    auto explosion = freshEffect(explosionPreset);
    // Set by hand to show that the debt outlasts the two draws, the second with a 0.5 s interval,
    // and is paid by the burst: 40 + 1000 = 1040.
    explosion->emitter.owed = 40.0f;
    drawAt(*explosion, 1.0);
    drawAt(*explosion, 1.5);
    EXPECT_EQ(liveSlots(explosion->emitter), 0) << "draw emits nothing";

    // Clears what the earlier draws left, so a lit pixel below could come from burst() alone.
    glClear(GL_COLOR_BUFFER_BIT);
    clockAt(1.6);
    explosion->burst(1000);
    EXPECT_EQ(liveSlots(explosion->emitter), 1040) << "what was owed comes with the burst";
    EXPECT_EQ(litPixels(0, 0, Width, Height), 0) << "a burst draws nothing itself";
    drawAt(*explosion, 1.7);
    EXPECT_EQ(explosion->emitter.aliveCount(), 1040u);
    EXPECT_GT(litPixels(0, 0, Width, Height), 0);
}

TEST_F(EffectDraw, SparkleDrawAddsOneParticlePerFrame)
{
    auto aura = freshEffect(auraPreset);
    clockAt(1.0);
    aura->trigger();
    for (int frame = 0; frame < 4; ++frame) {
        drawAt(*aura, 1.0);  // zero intervals: the rate adds nothing
    }
    EXPECT_EQ(liveSlots(aura->emitter), 4);
    // One fewer than the filled slots: the fourth draw counted the three earlier particles before
    // adding its own.
    EXPECT_EQ(aura->emitter.aliveCount(), 3u);
}

TEST_F(EffectDraw, FireballDrawFliesTowardsItsTarget)
{
    auto fireball = freshEffect(fireballPreset);
    clockAt(1.0);
    fireball->trigger();
    drawAt(*fireball, 1.0);
    EXPECT_EQ(liveSlots(fireball->emitter), 0) << "a zero interval emits nothing of the rate";
    drawAt(*fireball, 1.1);
    // 60 particles in 0.1 s, a rate of 600 a second.
    EXPECT_EQ(liveSlots(fireball->emitter), 60);
    EXPECT_NEAR(fireball->emitter.position[0], -2.0f, 1e-5);
    EXPECT_GT(litPixels(0, 0, 400, Height), 0) << "drawn left of the centre";
}

TEST_F(EffectDraw, FunctionKeysStartTheirEffects)
{
    struct Case {
        Key key;
        const Effect& effect;
        float duration;
    };
    const Case cases[] = {
        {Key::F1, gameEffect("flame"), 2.0f},
        {Key::F2, gameEffect("spark-trail"), 0.7f},
        {Key::F4, gameEffect("fireball"), 0.5f},
        {Key::F5, gameEffect("aura"), 3.0f},
    };
    clockAt(4.0);
    for (const Case& c : cases) {
        ASSERT_TRUE(c.effect.emitter.stopped);
        input::onKey(c.key);
        EXPECT_FALSE(c.effect.emitter.stopped);
        EXPECT_EQ(c.effect.emitter.stopTime, 4.0f + c.duration);
        EXPECT_EQ(c.effect.emitter.lastTime, 0.0f);
    }
}

TEST_F(EffectDraw, F3BurstsAThousandFromBeforeTheFirstFrameOn)
{
    clockAt(1.0);
    input::onKey(Key::F3);
    EXPECT_EQ(liveSlots(gameEffect("explosion").emitter), 1000) << "a press before the first frame is kept";
    renderFrame();
    EXPECT_EQ(gameEffect("explosion").emitter.aliveCount(), 1000u);
    clockAt(1.1);
    input::onKey(Key::F3);
    EXPECT_EQ(liveSlots(gameEffect("explosion").emitter), 2000);
    input::onKey(Key::F3);
    EXPECT_EQ(liveSlots(gameEffect("explosion").emitter), 2000) << "auto-repeats are limited by the free slots";
}

TEST_F(EffectDraw, OtherKeysChangeNothing)
{
    struct Snapshot {
        bool stopped;
        float stopTime, lastTime, owed;
        int live;
    };
    std::vector<const Effect*> effects;
    for (const EffectRow& row : EffectTable::rows()) {
        effects.push_back(&row.effect);
    }
    const auto snapshot = [](const Effect& effect) {
        const ParticleEmitter& e = effect.emitter;
        return Snapshot{e.stopped, e.stopTime, e.lastTime, e.owed, liveSlots(e)};
    };
    clockAt(1.0);
    renderFrame();
    std::vector<Snapshot> before;
    for (const Effect* effect : effects) {
        before.push_back(snapshot(*effect));
    }
    clockAt(2.0);
    input::onKey(Key::Other);
    for (std::size_t at = 0; at < before.size(); ++at) {
        const Snapshot after = snapshot(*effects[at]);
        EXPECT_EQ(after.stopped, before[at].stopped) << "effect " << at;
        EXPECT_EQ(after.stopTime, before[at].stopTime) << "effect " << at;
        EXPECT_EQ(after.lastTime, before[at].lastTime) << "effect " << at;
        EXPECT_EQ(after.owed, before[at].owed) << "effect " << at;
        EXPECT_EQ(after.live, before[at].live) << "effect " << at;
    }
}

// Every effect is advanced by the frame. After the keys, a restarted clock gives each rate
// emission a zero interval, the next frame spawns and the one after counts what it spawned.
TEST_F(EffectDraw, FrameDrawsEveryEffectOfTheTable)
{
    clockAt(1.0);
    renderFrame();
    for (const EffectRow& row : EffectTable::rows()) {
        input::onKey(row.key);
    }
    for (const double seconds : {1.05, 1.1, 1.15}) {
        clockAt(seconds);
        renderFrame();
    }
    std::vector<const Effect*> effects;
    for (const EffectRow& row : EffectTable::rows()) {
        effects.push_back(&row.effect);
    }
    for (const Effect* effect : effects) {
        EXPECT_EQ(effect->emitter.lastTime, gameclock::now()) << "an effect was not stepped at the frame's time";
        EXPECT_FALSE(effect->isFinished());
    }
    EXPECT_GT(litPixels(0, 0, Width, Height), 1000);
}
