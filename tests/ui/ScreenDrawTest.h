// A GL fixture for the battle screen's drawables: a 3D projection and some depth on both matrix
// stacks beforehand, as the frame would leave them, and the checks that a screen-space draw
// put everything back.
#pragma once

#include "tests/support/GlFixture.h"

#include <array>

class ScreenDrawTest : public GlFixture {
protected:
    struct Matrices {
        std::array<float, 16> modelview{}, projection{};
        GLint modelviewDepth = 0, projectionDepth = 0;
        bool operator==(const Matrices&) const = default;
    };

    void SetUp() override
    {
        GlFixture::SetUp();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-1.0, 1.0, -0.75, 0.75, 0.1, 100.0);
        glPushMatrix();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0.0f, 0.0f, -20.0f);
        glPushMatrix();
        glClear(GL_COLOR_BUFFER_BIT);
    }

    static Matrices matrices()
    {
        Matrices m;
        glGetFloatv(GL_MODELVIEW_MATRIX, m.modelview.data());
        glGetFloatv(GL_PROJECTION_MATRIX, m.projection.data());
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &m.modelviewDepth);
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &m.projectionDepth);
        return m;
    }

    static GLint matrixMode()
    {
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        return mode;
    }

    // Runs the draw and checks that both matrices and stacks are as before and that the
    // projection matrix is selected afterwards.
    template <typename Draw>
    void expectScreenDrawRestores(Draw draw)
    {
        const Matrices before = matrices();
        draw();
        EXPECT_EQ(matrixMode(), GL_PROJECTION) << "the projection matrix is selected on return";
        const Matrices after = matrices();
        EXPECT_EQ(after.modelviewDepth, before.modelviewDepth);
        EXPECT_EQ(after.projectionDepth, before.projectionDepth);
        EXPECT_EQ(after.modelview, before.modelview);
        EXPECT_EQ(after.projection, before.projection);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
};
