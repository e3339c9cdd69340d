// The battle screen as the set-up left it, drawn for a picture although the game's frame never
// draws it.
#pragma once

#include "base/FrameImage.h"

#include <cstddef>

// How many objects the set-up put on the battle screen (the scene list's entries).
std::size_t battleScreenObjects();

// Clears the frame, draws every object of the scene list in its order (the move menu, then the
// battle view with its heads-up display) and returns the picture, without presenting it.
FrameImage drawBattleScreen();
