#pragma once
#include "options.h"

namespace runner {
// Runs the game without a window, one frame per frame interval of game time, as fast as the
// machine allows. Returns the process's exit status.
int runHeadless(const Options& options);
}  // namespace runner
