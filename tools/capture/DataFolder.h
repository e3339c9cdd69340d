// Starting the tool in its data folder. The game's effects load their sprite relative to the
// working directory while the globals are built, before main runs, so changing the directory
// inside main is too late: the tool moves there and starts itself afresh instead.
#pragma once

#include "tools/capture/CaptureOptions.h"

#include <string>

// Returns true when the process already runs in the data folder (or none was asked for). Otherwise
// it changes into the folder and re-executes the tool there with its output paths made absolute,
// and returns only on failure: false with the reason in error.
bool enterDataFolder(const CaptureOptions& options, char** argv, std::string& error);
