#pragma once
// One run of the game from the command line's options, shared by the headless runner and the
// window player: the host and its data folder, --trace, screenshots, the contact sheet,
// --autoplay and --seconds. What differs (a window, sound, the Java side's stand-in, real
// time) comes in through a Presentation.
#include <functional>

#include "harness/desktop_java_side.h"
#include "harness/host.h"
#include "options.h"

namespace runner {

struct Presentation {
  // Changes the host's options before the host is made (after the command line has set them).
  std::function<void(host::HostOptions&)> adjustHost;
  // After the host is made and before the game is launched (audio back end, stand-ins).
  std::function<void(host::Host&)> prepare;
  // After every frame, after screenshots and the contact sheet (show the frame, take input,
  // keep time).
  std::function<void()> afterFrame;
  // True once the person closed the window: the run was stopped, not failed.
  std::function<bool()> closed;
  // How long a run lasts without --seconds or --autoplay, in game seconds; < 0: until the game
  // ends (or the window closes).
  double defaultSeconds = 10;
  // Whether the Java side's stand-in answers (the window's does), and where it is: --record
  // writes the one down, --replay closes its card.
  bool javaSideAnswers = false;
  std::function<host::DesktopJavaSide*()> javaSide;
};

// Runs the game; returns the process's exit status (2: bad options, 1: autoplay failed,
// otherwise the status the game ended with).
int runSession(const Options& options, const Presentation& presentation);

}  // namespace runner
