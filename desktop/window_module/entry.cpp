// The window player as a module the runner loads only when a window is asked for, so that a
// headless run never loads SDL2, its mixer or the display libraries.
#include "engine/capture.h"
#include "player/player.h"
#include "runner/window_loader.h"

extern "C" __attribute__((visibility("default"))) int tovarinRunWindow(const runner::Options* options) {
  // Real time: a photo's call-back comes once its file is written, never making a frame wait.
  engine::ScreenCapture::setCompletionWaits(false);
  return options ? player::runWindow(*options) : 2;
}
