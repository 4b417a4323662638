#pragma once
// The two figures of the frame loop that the units below the scene controller read: the frame in
// progress (actions and timers made during a frame start with the next one) and the visible size
// (a scene and a full-screen layer take it). Kept here, under nodes, so that actions, timers and
// scenes need not know the controller; the scene controller alone changes them, and its
// frameCount() and visibleSize() read them.
#include <cstdint>

#include "engine/geometry.h"

namespace engine {

class LoopState {
 public:
  // 0 before the first frame, then one more at the start of every frame.
  static uint64_t frame() { return frame_; }
  // Exact fit: the design size.
  static Size visibleSize() { return visibleSize_; }

 private:
  friend class SceneController;
  static constexpr Size kDefaultVisibleSize{960, 640};
  // Defined in loop_state.cpp, so that the game library and the programs that load it share
  // one copy whatever the linker's symbol rules.
  static uint64_t frame_;
  static Size visibleSize_;
};

}  // namespace engine
