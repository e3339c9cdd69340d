// The Windows entry point of both programs; VANTREL_FULLSCREEN tells them apart.
#include "base/Shell.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return runGame(VANTREL_FULLSCREEN != 0);
}
