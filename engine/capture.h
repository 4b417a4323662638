#pragma once
// Frames as pictures: the screen capture the scenes' photo buttons use, and plain helpers for
// the runner's screenshots and the window player.
//
// A frame is drawn at the window size in pixels (SceneController::windowSizeInPixels(),
// 960 × 640 until the host's view says otherwise), with the design space stretched over it.
#include <functional>
#include <string>

#include "engine/texture.h"

namespace engine {

class ScreenCapture {
 public:
  using Done = std::function<void(bool succeeded, const std::string& path)>;

  // At the end of the current frame draws that frame; a worker writes it as a PNG file
  // `fileName` in the writable folder (replacing an earlier one at once, never leaving half a
  // file). At the start of the next frame on the main thread (see setCompletionWaits) calls
  // `done` with the result and the file's full path, and records the trace event "capture"
  // "<fileName> ok" or "... failed", stamped with the frame it was asked in.
  // A failed write leaves no file under the name. Loading the path shows the new photo at
  // once: the texture cache holds the drawn frame under it.
  static void capture(const std::string& fileName, Done done);
  // Whether the next frame's completion waits for a write still running (the default, so the
  // call-back always comes the frame after), or comes in the first frame after the write ends
  // (a real-time host whose frames must never wait on the disk). Main thread.
  static void setCompletionWaits(bool waits);
  // Waits until every photo being written is on disk: a host running its clock faster than the
  // wall clock calls it between frames, where a real-time frame would leave the time. Main thread.
  static void waitForWrites();
};

// Draws the current frame (the running scene, or the fade) at the window size in pixels.
// False (frame emptied) when that size cannot be drawn.
bool renderFrame(Image& frame);
// The frame a host shows, drawn now at the window size and kept between calls, so that only
// what changed since the last call is drawn again (`changed` false: no pixel was). It stays as
// it is until the next call; empty when the size cannot be drawn. A photo asked for while a host
// draws it every frame is taken from it. Main thread.
const Image& drawShownFrame(bool* changed = nullptr);
// Draws the current frame now and writes it as a PNG file at `path` (atomically); false on
// failure, leaving no file there.
bool writeFramePng(const std::string& path);

}  // namespace engine
