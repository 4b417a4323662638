#pragma once
// Every input the game receives from its host goes through here (the window, the walkthroughs,
// the monkey, a replay), so that one watcher can write it all down with the frame it lands on.
#include <functional>

#include "engine/geometry.h"

namespace host {

struct Input {
  enum class Kind {
    Down, Move, Up, Cancel,      // the single touch, at `at` (design points)
    BackDown, BackUp,            // the Android back key
    Background, Foreground,      // the app left and came back
    WindowSize,                  // the window's drawable became `width` × `height` pixels
    CloseAd,                     // the person closed the stand-in's interstitial card
    Relaunch,                    // the game ended and was started again
  };
  Input() = default;
  Input(Kind k, engine::Point p = {}) : kind(k), at(p) {}

  Kind kind = Kind::Down;
  engine::Point at;
  int width = 0, height = 0;
  long frame = 0;  // frames the host had run (since the count was reset) when it came
};

// Hands the input to the game (touches, the back key; the rest is only noted) and tells the
// watcher. Background and foreground go through Host, which notes them.
void send(Input input);
// Tells the watcher of an input the caller has delivered itself.
void note(Input input);
// One watcher at a time; an empty function removes it.
void setInputWatcher(std::function<void(const Input&)> watcher);

// Frames run by every host since the last reset (the frame an input lands on).
long framesSoFar();
void countFrame();
void resetFrameCount();

}  // namespace host
