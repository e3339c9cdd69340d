// The game's view on the frame benchmarks' offscreen context, set by the shell's own calls: the
// depth test, clear colour and camera of initScene and the viewport and projection of the first
// resize to the window's size; lookThroughCamera loads the camera onto the model-view matrix and
// startFrame also clears first, as every frame of the game begins.
#pragma once

#include "app/Camera.h"
#include "app/Scene.h"
#include "base/Constants.h"

#include <GL/gl.h>

inline void setGameView()
{
    initScene();
    resizeScene(constants::WindowWidth, constants::WindowHeight);
}

inline void lookThroughCamera()
{
    glLoadIdentity();
    camera.look();
}

inline void startFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    lookThroughCamera();
}
