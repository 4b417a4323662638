#pragma once
// The window player: the game in a window with sound, at real time, with a stand-in for the
// app's Java side (docs/player.md).
#include "runner/options.h"

namespace player {

// The exit status when no window can be opened (no display, or SDL's video cannot start).
constexpr int kNoWindowStatus = 3;

// Plays the game in a window until it ends, the window is closed, --seconds pass or the
// --autoplay levels are done. Returns the process's exit status (kNoWindowStatus when no
// window can open).
int runWindow(const runner::Options& options);

}  // namespace player
