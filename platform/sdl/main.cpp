// The Linux entry point of both programs; VANTREL_FULLSCREEN tells them apart.
#include "base/Platform.h"

int main()
{
    return runGame(VANTREL_FULLSCREEN != 0);
}
