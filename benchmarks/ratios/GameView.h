// The game's view on the frame benchmarks' offscreen context: its viewport, projection, depth
// test and clear colour, as the game's start-up and first resize leave them.
#pragma once

#include "base/Constants.h"

#include <GL/gl.h>
#include <GL/glu.h>

inline void setGameView()
{
    glViewport(0, 0, constants::WindowWidth, constants::WindowHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, constants::ScreenWidth / constants::ScreenHeight, 0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_DEPTH_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}
