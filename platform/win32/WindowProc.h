// The window procedure of the "OpenGL" window class and the key mapping it uses.
#pragma once

#include "base/Platform.h"

#include <windows.h>

// The Windows back end's key map: the game's key for a virtual-key code, Other for every key the
// game does nothing with.
Key keyForVirtualKey(WPARAM virtualKey);

// Size, close and key-down messages go to the game (result 0); all others to DefWindowProcA.
LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
