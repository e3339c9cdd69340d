// The viewport, projection and camera the frame is seen through, on a real GL context.
#include "app/Camera.h"
#include "app/Scene.h"
#include "tests/support/GlFixture.h"

#include <array>
#include <cmath>

namespace {

std::array<int, 4> viewport()
{
    std::array<int, 4> value{};
    glGetIntegerv(GL_VIEWPORT, value.data());
    return value;
}

// The GL returns the sixteen values column by column, so index 14 is the third row of the fourth
// column; the index arithmetic in the tests relies on that order.
std::array<double, 16> matrix(GLenum which)
{
    std::array<double, 16> value{};
    glGetDoublev(which, value.data());
    return value;
}

// The aspect a perspective matrix was built with: m[5] / m[0].
double aspectOf(const std::array<double, 16>& m) { return m[5] / m[0]; }

} // namespace

using SceneTest = GlFixture;

TEST_F(SceneTest, ResizeSetsViewportAndPerspectiveOfTheClientSize)
{
    struct Case {
        int width, height;
        std::array<int, 4> expectedViewport;
        double expectedAspect;
    };
    // The zero height must come out as 1, which keeps the aspect finite: 640 / 1 = 640 instead of
    // a division by zero.
    const Case cases[] = {
        {800, 600, {0, 0, 800, 600}, 800.0 / 600.0},
        {1024, 300, {0, 0, 1024, 300}, 1024.0 / 300.0},
        {640, 0, {0, 0, 640, 1}, 640.0},  // a minimised window
    };
    for (const Case& c : cases) {
        resizeScene(c.width, c.height);
        EXPECT_EQ(viewport(), c.expectedViewport) << c.width << " x " << c.height;
        const auto projection = matrix(GL_PROJECTION_MATRIX);
        EXPECT_NEAR(aspectOf(projection), c.expectedAspect, 1e-4) << c.width << " x " << c.height;
        // 45 degrees vertically: m[5] = 1 / tan(22.5 degrees).
        EXPECT_NEAR(projection[5], 1.0 / std::tan(22.5 * M_PI / 180.0), 1e-6);
        // The modelview stack must be the selected one after a resize, or the next matrix call
        // that selects no stack itself would alter the projection.
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
    }
}

// The GL keeps its matrices in single precision, so the planes are checked to that precision.
TEST_F(SceneTest, NearAndFarPlanesAreATenthAndAHundred)
{
    resizeScene(800, 600);
    const auto m = matrix(GL_PROJECTION_MATRIX);
    // With near n and far f, m[10] is -(f + n) / (f - n) and m[14] is -2fn / (f - n), so these
    // quotients reduce to n and f. For 0.1 and 100, m[10] is about -1.002 and m[14] about -0.2002.
    // The far divisor is then only about -0.002, which magnifies rounding, hence its wider
    // tolerance.
    const double nearPlane = m[14] / (m[10] - 1.0);
    const double farPlane = m[14] / (m[10] + 1.0);
    EXPECT_NEAR(nearPlane, 0.1, 1e-6);
    EXPECT_NEAR(farPlane, 100.0, 1e-2);
}

TEST_F(SceneTest, InitSceneClearsBlackWithDepthTestAndPlacesTheCamera)
{
    initScene();
    std::array<float, 4> clear{};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear.data());
    EXPECT_EQ(clear, (std::array<float, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(camera.eye.z, 20.0f);
    EXPECT_EQ(camera.eye.x, 0.0f);
    EXPECT_EQ(camera.center.x, 0.0f);
    EXPECT_EQ(camera.up.y, 1.0f);
}

TEST_F(SceneTest, FrameIsBlackAndSeenFromTheCamera)
{
    resizeScene(Width, Height);
    initScene();
    // Grey fills the surface first, so a black result proves that the frame cleared it; the clear
    // colour goes back to black before the frame is drawn.
    glClearColor(0.3f, 0.3f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    renderFrame();
    EXPECT_EQ(litPixels(0, 0, Width, Height), 0);
    // Element 14 is the view's z translation, read after the frame, so the camera's matrix must
    // still be current when renderFrame returns.
    const auto view = matrix(GL_MODELVIEW_MATRIX);
    EXPECT_NEAR(view[14], -20.0, 1e-6) << "the eye sits 20 units out on +z";
}
