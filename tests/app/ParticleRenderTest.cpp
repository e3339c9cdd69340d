// The emitter's drawing on a real offscreen GL context: the state it leaves, the additive
// squares seen through the game's camera, the sprite's orientation and the texture upload.
#include "app/Camera.h"
#include "app/Scene.h"
#include "particles/ParticleEmitter.h"
#include "tests/support/ParticleTestHelpers.h"
#include "tests/support/GlFixture.h"
#include "tests/support/TextureProbes.h"

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

using particletest::quietEmitter;
using textureprobe::firstTexel;
using textureprobe::singleTexelTexture;

namespace {

using Rgba = std::array<std::uint8_t, 4>;

constexpr int ViewWidth = 800;   // pixels, the fixture's surface
constexpr int ViewHeight = 600;  // pixels
constexpr int CentreX = ViewWidth / 2;   // pixels: where the origin is seen
constexpr int CentreY = ViewHeight / 2;  // pixels

// Pixels per world unit in the plane z = 0, seen from 20 units with a 45-degree field of view.
double pixelsPerUnit() { return (ViewHeight / 2.0) / (20.0 * std::tan(22.5 * M_PI / 180.0)); }

// Gives image exactly width x height pixels of the given depth: the buffer holds no spare byte,
// so a read past it is a read past the allocation.
void setImage(TgaImage& image, std::uint32_t width, std::uint32_t height, std::uint32_t bits,
              const std::vector<std::uint8_t>& bytes)
{
    image.width = width;
    image.height = height;
    image.bitsPerPixel = bits;
    image.pixels = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), image.pixels.get());
}

// An emitter holding one particle of the given colour, opacity and size at the origin.
std::unique_ptr<ParticleEmitter> oneParticle(Vec3 color, float alpha, float size)
{
    auto emitter = quietEmitter(1.0f);
    emitter->setColors(color[0], color[1], color[2], color[0], color[1], color[2]);
    emitter->setAlpha(alpha, alpha);
    emitter->setSize(size, size);
    emitter->step(1.0f, StepMode::EmitOnly, 1.0f);
    return emitter;
}

// The texels of level 0 of the emitter's texture, RGBA bytes.
std::vector<std::uint8_t> textureTexels(const ParticleEmitter& emitter, int count)
{
    glBindTexture(GL_TEXTURE_2D, emitter.texture);
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(count) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

GLuint boundTexture()
{
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return static_cast<GLuint>(name);
}

GLint textureLevel(const ParticleEmitter& emitter, GLenum what)
{
    glBindTexture(GL_TEXTURE_2D, emitter.texture);
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, what, &value);
    return value;
}

bool closeTo(const Rgba& got, const Rgba& expected, int tolerance)
{
    for (int channel = 0; channel < 3; ++channel) {
        if (std::abs(got[channel] - expected[channel]) > tolerance) {
            return false;
        }
    }
    return true;
}

testing::Message describe(const Rgba& rgba)
{
    testing::Message message;
    message << "(" << int{rgba[0]} << ", " << int{rgba[1]} << ", " << int{rgba[2]} << ")";
    return message;
}

class ParticleRender : public GlFixture {
protected:
    // The game's projection and camera, and a cleared frame.
    void SetUp() override
    {
        GlFixture::SetUp();
        ASSERT_EQ(Width, ViewWidth);
        ASSERT_EQ(Height, ViewHeight);
        resizeScene(Width, Height);
        initScene();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        camera.look();
    }
};

} // namespace

TEST_F(ParticleRender, LeavesTexturingAndBlendingOffAndTheDepthTestAsItWas)
{
    auto emitter = oneParticle({1.0f, 1.0f, 1.0f}, 1.0f, 1.0f);
    for (const bool depthTest : {true, false}) {
        if (depthTest) {
            glEnable(GL_DEPTH_TEST);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        glEnable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
        emitter->render();
        EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), depthTest ? GL_TRUE : GL_FALSE) << "depth test before: " << depthTest;
        EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE);
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), GL_FALSE);
        GLint alignment = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        EXPECT_EQ(alignment, 8) << "the caller's unpack alignment is put back";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// Untextured (no image), the square adds its colour weighted by its alpha to what is there, and
// is drawn even where the depth buffer holds something nearer.
TEST_F(ParticleRender, ParticleAddsItsColourAtTheCentreOfTheView)
{
    struct Case {
        float alpha;
        Rgba expected;  // over a background of 51 (0.2) in every channel
    };
    const Case cases[] = {{1.0f, {51 + 128, 51 + 64, 51, 0}}, {0.5f, {51 + 64, 51 + 32, 51, 0}}};
    for (const Case& c : cases) {
        glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
        glClearDepth(0.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glClearDepth(1.0);
        auto emitter = oneParticle({128.0f / 255.0f, 64.0f / 255.0f, 0.0f}, c.alpha, 2.0f);
        emitter->render();
        for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{-20, 15}, std::pair{25, -25}}) {
            const Rgba got = pixel(CentreX + dx, CentreY + dy);
            EXPECT_TRUE(closeTo(got, c.expected, 2))
                << "alpha " << c.alpha << " at offset (" << dx << ", " << dy << "): got " << describe(got)
                << ", expected " << describe(c.expected);
        }
        // A square of 2 units is about 72 pixels wide: well outside it the background is untouched.
        const Rgba outside = pixel(CentreX + 60, CentreY);
        EXPECT_TRUE(closeTo(outside, {51, 51, 51, 0}, 1)) << "outside: " << describe(outside);
    }
}

TEST_F(ParticleRender, SquareSizeIsInWorldUnits)
{
    auto emitter = oneParticle({1.0f, 1.0f, 1.0f}, 1.0f, 4.0f);
    emitter->render();
    const double expected = 4.0 * pixelsPerUnit();
    const int wide = litPixels(0, CentreY, Width, CentreY + 1);
    const int tall = litPixels(CentreX, 0, CentreX + 1, Height);
    EXPECT_NEAR(wide, expected, 2.0);
    EXPECT_NEAR(tall, expected, 2.0);
}

// Quadrants of a 4 x 4 sprite, rows bottom first: bottom-left red, bottom-right green, top-left
// blue, top-right white. Drawn mirrored left to right but upright.
TEST_F(ParticleRender, SpriteIsMirroredLeftToRight)
{
    const std::array<std::uint8_t, 3> red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
    std::vector<std::uint8_t> bytes;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const auto& colour = row < 2 ? (column < 2 ? red : green) : (column < 2 ? blue : white);
            bytes.insert(bytes.end(), colour.begin(), colour.end());
        }
    }
    auto emitter = oneParticle({1.0f, 1.0f, 1.0f}, 1.0f, 4.0f);
    setImage(emitter->image, 4, 4, 24, bytes);
    emitter->render();

    const int quarter = static_cast<int>(std::lround(pixelsPerUnit()));  // a quarter of the 4-unit square
    struct Case {
        const char* where;
        int dx, dy;
        Rgba expected;
    };
    const Case cases[] = {
        {"top left", -quarter, quarter, {255, 255, 255, 0}},
        {"top right", quarter, quarter, {0, 0, 255, 0}},
        {"bottom left", -quarter, -quarter, {0, 255, 0, 0}},
        {"bottom right", quarter, -quarter, {255, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Rgba got = pixel(CentreX + c.dx, CentreY + c.dy);
        EXPECT_TRUE(closeTo(got, c.expected, 8)) << c.where << ": got " << describe(got) << ", expected "
                                                  << describe(c.expected);
    }
}

// Two pixels tell the source formats apart: read as RGB, a 32-bit image's second texel would
// start with the first one's alpha.
TEST_F(ParticleRender, ImagesAreSpecifiedAsRgbTexturesFromTheirOwnLayout)
{
    struct Case {
        std::uint32_t bits;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {24, {10, 20, 30, 40, 50, 60}},
        {32, {10, 20, 30, 99, 40, 50, 60, 77}},
    };
    for (const Case& c : cases) {
        auto emitter = oneParticle({1.0f, 1.0f, 1.0f}, 1.0f, 1.0f);
        setImage(emitter->image, 2, 1, c.bits, c.bytes);
        emitter->render();
        EXPECT_EQ(textureLevel(*emitter, GL_TEXTURE_WIDTH), 2);
        EXPECT_EQ(textureLevel(*emitter, GL_TEXTURE_HEIGHT), 1);
        EXPECT_EQ(textureLevel(*emitter, GL_TEXTURE_INTERNAL_FORMAT), GL_RGB) << c.bits << " bits";
        EXPECT_EQ(textureTexels(*emitter, 2), (std::vector<std::uint8_t>{10, 20, 30, 255, 40, 50, 60, 255}))
            << c.bits << " bits";
    }
}

// Rows of a 1-pixel-wide 24-bit image are 3 bytes: read with the default 4-byte row alignment
// they would run past the end of the 9-byte buffer and come out shifted.
TEST_F(ParticleRender, NarrowImageUploadsItsRowsTightlyPacked)
{
    auto emitter = oneParticle({1.0f, 1.0f, 1.0f}, 1.0f, 1.0f);
    setImage(emitter->image, 1, 3, 24, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    emitter->render();
    EXPECT_EQ(textureTexels(*emitter, 3), (std::vector<std::uint8_t>{1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255}));
}

// A failed load leaves either no size (drawn untextured) or a size without pixels (specified
// without data); neither is a GL error or a fault.
TEST_F(ParticleRender, ImagesWithoutPixelsAreStillSpecified)
{
    struct Case {
        std::uint32_t width, height, bits;
    };
    const Case cases[] = {{0, 0, 0}, {64, 64, 24}, {16, 8, 0}};
    for (const Case& c : cases) {
        auto emitter = oneParticle({1.0f, 1.0f, 1.0f}, 1.0f, 1.0f);
        emitter->image.width = c.width;
        emitter->image.height = c.height;
        emitter->image.bitsPerPixel = c.bits;
        emitter->render();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.width << " x " << c.height;
        EXPECT_EQ(textureLevel(*emitter, GL_TEXTURE_WIDTH), static_cast<GLint>(c.width));
    }
}

TEST_F(ParticleRender, OnlyLiveSlotsAreDrawn)
{
    auto emitter = oneParticle({1.0f, 1.0f, 1.0f}, 1.0f, 2.0f);
    emitter->step(1.0f + emitter->life, StepMode::UpdateOnly, 0.0f);  // retires it
    emitter->render();
    EXPECT_EQ(litPixels(0, 0, Width, Height), 0);
}

// Re-specifying a texture that queued drawing still reads makes the GL wait for that drawing, so
// every emitter keeps a texture of its own; whatever the caller had bound stays bound and intact.
TEST_F(ParticleRender, EachEmitterUploadsIntoATextureOfItsOwnAndLeavesTheCallersBound)
{
    const GLuint callers = singleTexelTexture(7);
    auto first = oneParticle({1.0f, 1.0f, 1.0f}, 1.0f, 1.0f);
    auto second = oneParticle({1.0f, 1.0f, 1.0f}, 1.0f, 1.0f);
    setImage(first->image, 2, 1, 24, {10, 20, 30, 40, 50, 60});
    setImage(second->image, 1, 1, 24, {70, 80, 90});
    glBindTexture(GL_TEXTURE_2D, callers);
    first->render();
    EXPECT_EQ(boundTexture(), callers) << "after the first emitter";
    const std::uint32_t firstName = first->texture;
    second->render();
    first->render();
    EXPECT_EQ(boundTexture(), callers) << "after both emitters";
    EXPECT_EQ(first->texture, firstName) << "made once, then reused";
    EXPECT_NE(first->texture, 0u);
    EXPECT_NE(first->texture, callers);
    EXPECT_NE(second->texture, first->texture);
    EXPECT_EQ(firstTexel(first->texture), (std::vector<std::uint8_t>{10, 20, 30, 255}));
    EXPECT_EQ(firstTexel(second->texture), (std::vector<std::uint8_t>{70, 80, 90, 255}));
    EXPECT_EQ(firstTexel(callers), (std::vector<std::uint8_t>{7, 8, 9, 255})) << "the caller's texture was written";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
