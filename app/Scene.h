// The per-program GL set-up and the per-frame drawing shared by every back end.
#pragma once

#include <vector>

// Clear colour, depth test and the camera's place; sets neither viewport nor projection.
void initScene();

// Viewport and 45-degree perspective for a client area of width x height pixels.
void resizeScene(int width, int height);

// Clears, looks through the camera, draws every effect of the effect table and presents the frame.
void renderFrame();

// The same with only the effects whose entry is true (one per row of the effect table): what a
// replay draws for a record made before some of the effects existed, as that game drew none of them.
void renderFrame(const std::vector<bool>& drawn);
