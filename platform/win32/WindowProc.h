// The window procedure of the "OpenGL" window class and the key mapping it uses.
#pragma once

#include "base/Platform.h"

#include <windows.h>

// The game's name for a virtual-key code: F1..F5, or Other for every other key.
Key keyForVirtualKey(WPARAM virtualKey);

// Size, close and key-down messages go to the game (result 0); all others to DefWindowProcA.
LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
