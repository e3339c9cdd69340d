// A frame allocates nothing: this program replaces the global allocation functions with counting
// ones and draws the game's own frame, with every effect running and full, frame after frame,
// presented on the offscreen back end.
#include "tests/support/TestClock.h"
#include "app/Scene.h"
#include "particles/EffectTable.h"
#include "tests/support/GameSprite.h"
#include "tests/support/GlFixture.h"

#include <cstdlib>
#include <new>

namespace {

// The game's effect of that name.
Effect& gameEffect(const char* name) { return EffectTable::named(name)->effect; }

bool counting = false;  // set while the frames under test run
long allocations = 0;   // calls of any operator new while counting
void* volatile probe = nullptr;  // keeps the counter's own check from being optimised away

void* allocate(std::size_t size)
{
    if (counting) {
        ++allocations;
    }
    void* memory = std::malloc(size == 0 ? 1 : size);
    return memory;
}

void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    if (counting) {
        ++allocations;
    }
    const auto align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (size + align - 1) / align * align;
    return std::aligned_alloc(align, rounded == 0 ? align : rounded);
}

void* orThrow(void* memory)
{
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

} // namespace

void* operator new(std::size_t size) { return orThrow(allocate(size)); }
void* operator new[](std::size_t size) { return orThrow(allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return orThrow(allocateAligned(size, alignment)); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return orThrow(allocateAligned(size, alignment)); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;

class FrameAllocation : public GlFixture {
protected:
    void SetUp() override
    {
        GlFixture::SetUp();
        ASSERT_TRUE(gamesprite::heldByTheGameEffects());
        resizeScene(Width, Height);
        initScene();
    }
    void TearDown() override
    {
        counting = false;
        testclock::setSeconds(0.0);
        GlFixture::TearDown();
    }

    // The game's frame at the given time.
    static void drawFrame(double seconds)
    {
        testclock::setSeconds(seconds);
        renderFrame();
    }
};

} // namespace

TEST_F(FrameAllocation, DrawingTheEffectsAllocatesNothing)
{
    double now = 1.0;
    drawFrame(now);
    testclock::setSeconds(now);
    gameEffect("flame").trigger();
    gameEffect("spark-trail").trigger();
    gameEffect("fireball").trigger();
    gameEffect("aura").trigger();
    EffectTable::named("explosion")->press(gameEffect("explosion"));
    // Warm-up frames let the GL build whatever it keeps for these draws.
    for (int frame = 0; frame < 10; ++frame) {
        now += FrameSeconds;
        drawFrame(now);
    }
    ASSERT_GT(gameEffect("flame").emitter.aliveCount(), 0u);
    ASSERT_GT(gameEffect("explosion").emitter.aliveCount(), 0u);

    const long before = allocations;
    counting = true;
    for (int frame = 0; frame < 60; ++frame) {
        now += FrameSeconds;
        drawFrame(now);
        if (frame == 30) {
            EffectTable::named("explosion")->press(gameEffect("explosion"));  // a key between frames spawns into the fixed pool too
        }
    }
    counting = false;
    EXPECT_EQ(allocations - before, 0) << "operator new calls during 60 frames";
    EXPECT_GT(gameEffect("aura").emitter.aliveCount(), 0u) << "the effects were still running";
}

// The counter itself works, so a zero above means something.
TEST_F(FrameAllocation, CounterSeesAnAllocation)
{
    const long before = allocations;
    counting = true;
    probe = new int(3);
    counting = false;
    EXPECT_EQ(allocations - before, 1);
    delete static_cast<int*>(probe);
    probe = nullptr;
}
