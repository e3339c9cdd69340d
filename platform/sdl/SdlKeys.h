// The SDL back end's key map: the game's key for an SDL key code.
#pragma once

#include "base/Platform.h"

#include <SDL.h>

// The game's key for the code; Other for every key the game does nothing with.
Key keyOf(SDL_Keycode code);
