// The Linux entry point of both programs; VANTREL_FULLSCREEN tells them apart.
#include "base/Shell.h"

int main()
{
    return runGame(VANTREL_FULLSCREEN != 0);
}
