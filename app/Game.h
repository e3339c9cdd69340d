// The program from window creation to teardown, shared by every back end and both programs;
// runGame itself is declared with the seam, where the entry points find it.
#pragma once

#include "base/Platform.h"

#include <cstdint>

// The steps between the window and the loop: the clock's start reading (if not yet taken), the
// explicit first projection of the fullscreen program, the scene list, initScene, the random seed
// and the battle set-up. The programs seed with the time of day; offscreen runs pass a fixed seed.
void prepareGame(bool fullscreen, std::uint32_t seed);

// One pass of the loop: handles one waiting event, or draws a frame when none waits.
// Returns false once the quit has been taken.
bool loopOnce();
