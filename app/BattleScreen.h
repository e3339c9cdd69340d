// The battle screen as the set-up left it, drawn for a picture although the game's frame never
// draws it (capture --battle-screen, the browser's battle-screen page); the stage that shows the
// battle will draw it every frame.
#pragma once

#include <cstddef>

// How many objects the set-up put on the battle screen (the scene list's entries).
std::size_t battleScreenObjects();

// Clears the frame, draws every object of the scene list in its order (the move menu, then the
// battle view with its heads-up display) and returns how many it drew, without presenting.
std::size_t drawBattleScreen();
