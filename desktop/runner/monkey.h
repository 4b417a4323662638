#pragma once
// --monkey N: N random inputs on the headless game, biased the way a UI exerciser's are (taps
// anywhere and on what is shown, drags with pauses, long presses, bursts, the back key, leaving
// and coming back, gaps), routed now and then into each level in turn as a child would go there,
// and now and then out through the exit panel and back in. It fails on a `missing` event, a
// route that cannot reach the level map within 20 s of game time, or a wrong exit status, and
// then writes the inputs so far as a replay file.
#include "options.h"

namespace runner {

// Returns 0 when no fault was found, 1 when one was (the replay file is named on stderr), 2 for
// bad options.
int runMonkey(const Options& options);

// Where the monkey writes a failing run: --record FILE, else this name in the current folder.
std::string monkeyReplayName(long seed);

}  // namespace runner
