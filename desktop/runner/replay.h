#pragma once
// --replay FILE: feeds a recorded run's inputs back to the game on the frames they landed on,
// headless or in a window, so that the run (and its --trace) comes out the same.
#include <memory>
#include <string>

#include "harness/desktop_java_side.h"
#include "options.h"
#include "record.h"
#include "session.h"

namespace runner {

// Plays `script` through `presentation` (the window's, or the headless one). Each launch gets a
// fresh host on the same data folder (a temporary one unless --data-dir is given) that starts
// with the recorded settings. Returns the exit status the replayed game ended with.
int runReplay(const Options& options, const ReplayScript& script, const Presentation& presentation);

// The window player's banner height for a drawable `height` pixels high (device pixels).
int bannerHeightForWindow(int height);
// The Java side's stand-in for a headless run that answers as the window player's does; photos
// go to `dataDir`/pictures and are named by a fixed clock.
std::unique_ptr<host::DesktopJavaSide> headlessAnsweringJavaSide(const std::string& dataDir, int windowHeight);

// A fresh temporary folder for a run's data ("" when none could be made).
std::string temporaryDataFolder();

}  // namespace runner
