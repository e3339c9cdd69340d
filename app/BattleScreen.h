// The battle screen as the set-up left it: the scene list's objects drawn in their order. The
// frame of this stage draws only the effects; the capture tool and the browser's battle-screen
// page draw this screen for a picture, and the stage that shows the battle will draw it per frame.
#pragma once

#include <cstddef>

// How many objects the set-up put on the battle screen (the scene list's entries; 0 before it).
std::size_t battleScreenObjects();

// Clears the colour and depth buffers and draws every object of the scene list in its order (the
// move menu, then the battle view with its heads-up display), without presenting. Returns how
// many objects it drew. Needs the context the set-up ran on.
std::size_t drawBattleScreen();
