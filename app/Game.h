// The program from window creation to teardown, shared by every back end and both programs. Its
// entry points, runGame for a back end that owns its loop and prepareGame with loopOnce for one
// whose loop is owned by someone else (a browser, the capture tool), are declared with the seam,
// where the back ends find them.
#pragma once

#include "base/Platform.h"
