// The per-program GL set-up and the per-frame drawing shared by every back end.
#pragma once

// Clear colour, depth test and the camera's place; sets neither viewport nor projection.
void initScene();

// Viewport and 45-degree perspective for a client area of width x height pixels.
void resizeScene(int width, int height);

// Clears, looks through the camera, draws the five effects and presents the frame.
void renderFrame();
