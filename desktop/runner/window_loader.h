#pragma once
// Starts the window player from its module ("tovarin-window.so" beside the executable), loaded
// only now: the headless runner never maps SDL2 and the display libraries.
#include "options.h"

namespace runner {

// The module's entry point, by this name.
using RunWindowEntry = int (*)(const Options*);
inline constexpr const char* kWindowEntryName = "tovarinRunWindow";
inline constexpr const char* kWindowModuleName = "tovarin-window.so";

// Runs the window player; 2, with a message, when its module cannot be loaded.
int runWindowPlayer(const Options& options);

}  // namespace runner
