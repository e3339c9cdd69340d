// The Linux entry point of both programs; VANTREL_FULLSCREEN tells them apart.
#include "app/Game.h"

int main()
{
    return runGame(VANTREL_FULLSCREEN != 0);
}
