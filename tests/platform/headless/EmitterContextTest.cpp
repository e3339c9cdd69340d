// The emitter's texture against the offscreen back end's context token: a texture name means
// something only in the context that made it, so in another context, where the same name may be
// somebody else's texture, the emitter must neither delete nor draw into it.
#include "base/Platform.h"
#include "particles/ParticleEmitter.h"
#include "platform/headless/EglContext.h"
#include "tests/support/GlFixture.h"
#include "tests/support/ParticleTestHelpers.h"
#include "tests/support/TextureProbes.h"

#include <GL/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using textureprobe::firstTexel;
using textureprobe::singleTexelTexture;

// An emitter holding one white particle whose sprite is the single texel red, green, blue.
std::unique_ptr<ParticleEmitter> oneTexelEmitter(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    auto emitter = particletest::quietEmitter(1.0f);
    emitter->step(1.0f, StepMode::EmitOnly, 1.0f);
    emitter->image.width = 1;
    emitter->image.height = 1;
    emitter->image.bitsPerPixel = 24;
    emitter->image.pixels = std::make_unique<std::uint8_t[]>(3);
    emitter->image.pixels[0] = red;
    emitter->image.pixels[1] = green;
    emitter->image.pixels[2] = blue;
    return emitter;
}

class EmitterContext : public GlFixture {};

} // namespace

TEST_F(EmitterContext, TextureBelongsToTheContextThatMadeIt)
{
    auto redrawn = oneTexelEmitter(70, 80, 90);
    auto dropped = oneTexelEmitter(70, 80, 90);
    redrawn->render();
    dropped->render();
    {
        auto deleted = oneTexelEmitter(70, 80, 90);
        deleted->render();
        const GLuint name = deleted->texture;
        ASSERT_EQ(glIsTexture(name), GL_TRUE);
        deleted.reset();
        EXPECT_EQ(glIsTexture(name), GL_FALSE) << "deleted with its own context current";
    }

    EglContext other(Width, Height);  // current from here on
    ASSERT_TRUE(other.ok()) << other.error();
    ASSERT_NE(platform::currentGlContext(), redrawn->textureContext) << "the second context has the same token";
    const GLuint theirs = singleTexelTexture(1);
    const GLuint alsoTheirs = singleTexelTexture(2);
    ASSERT_EQ(theirs, redrawn->texture) << "the new context is expected to hand out the same names";
    ASSERT_EQ(alsoTheirs, dropped->texture);

    dropped.reset();
    EXPECT_EQ(glIsTexture(alsoTheirs), GL_TRUE) << "an emitter deleted another context's texture";
    redrawn->render();
    EXPECT_NE(redrawn->texture, theirs);
    EXPECT_EQ(firstTexel(theirs), (std::vector<std::uint8_t>{1, 8, 9, 255})) << "drawn into another's texture";
    EXPECT_EQ(firstTexel(redrawn->texture), (std::vector<std::uint8_t>{70, 80, 90, 255}));
    redrawn.reset();  // while its new context is current
}
