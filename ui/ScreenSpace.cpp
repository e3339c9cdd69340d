// Entering and leaving the battle screen's orthographic coordinates.
#include "ui/ScreenSpace.h"

#include "base/Constants.h"

#include <GL/gl.h>

namespace {

constexpr double NearPlane = -2.0;  // screen units; text lies at depth -1 inside
constexpr double FarPlane = 2.0;    // screen units

} // namespace

namespace screenspace {

void begin()
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, constants::ScreenWidth, 0.0, constants::ScreenHeight, NearPlane, FarPlane);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void end()
{
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
}

} // namespace screenspace
