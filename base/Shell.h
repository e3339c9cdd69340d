// The seam's other direction: what the core provides to the back ends. A back end pushes what
// happens to its window into the core through the handlers of `input`, and its entry point starts
// the game through runGame (or prepareGame and loopOnce where the loop is not its own). The shell
// (app/) implements all of them; nothing below the shell calls them.
#pragma once

#include "base/Platform.h"

#include <cstdint>

namespace input {

// The client area is now width x height pixels; the back end calls it only while the GL
// context is current.
void onResize(int width, int height);

// The user asked to close the window.
void onClose();

// A key went down (every auto-repeat included).
void onKey(Key key);

} // namespace input

// Opens the window, builds the scene and the battle, runs the loop until a quit and tears the
// window down. Returns the exit code: the quit's code, or 0 when the window could not be made.
int runGame(bool fullscreen);

// The steps between the window and the loop: the clock's start reading (if not yet taken), the
// explicit first projection of the fullscreen program, the scene list, initScene, the random seed
// and the battle set-up. The programs seed with the time of day; offscreen runs pass a fixed seed.
void prepareGame(bool fullscreen, std::uint32_t seed);

// One pass of the loop: handles one waiting event, or draws a frame when none waits.
// Returns false once the quit has been taken.
bool loopOnce();
