// The program from window creation to teardown, shared by every back end and both programs.
#pragma once

#include <cstdint>

// Opens the window, builds the scene and the battle, runs the loop until a quit and tears the
// window down. Returns the exit code: the quit's code, or 0 when the window could not be made.
int runGame(bool fullscreen);

// The steps between the window and the loop: the explicit first projection of the fullscreen
// program, the scene list, initScene, the random seed and the battle set-up. The programs seed
// with the time of day; offscreen runs pass a fixed seed.
void prepareGame(bool fullscreen, std::uint32_t seed);

// One pass of the loop: handles one waiting event, or draws a frame when none waits.
// Returns false once the quit has been taken.
bool loopOnce();
