// The SDL back end's key map.
#include "platform/sdl/SdlKeys.h"

Key keyOf(SDL_Keycode code)
{
    switch (code) {
    case SDLK_F1: return Key::F1;
    case SDLK_F2: return Key::F2;
    case SDLK_F3: return Key::F3;
    case SDLK_F4: return Key::F4;
    case SDLK_F5: return Key::F5;
    default: return Key::Other;
    }
}
