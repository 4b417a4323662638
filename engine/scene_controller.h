#pragma once
// The scene controller: runs one scene at a time, changes scenes with a fade, and runs the
// frame loop the host drives.
//
// A frame (advanceFrame): host clock += interval; if the frame loop is running: main-thread
// tasks posted before this frame run, then per-frame updates and timers, actions, the fade;
// at the end of the frame deferred releases are deleted and the settings store is written
// (that last one even while the loop is stopped).
//
// A fade of length T from scene A to scene B (replaceScene(B, T)):
// - at the call's frame: A's exitTransitionStarted(); B is entered (B's actions and timers
//   start with the next frame, and so does the fade's clock); touches and keys are not
//   delivered during the fade;
// - the first half draws A fading to black, the second half B coming out of black;
// - T seconds later: A exits and is cleaned up, B's enterTransitionFinished() runs, input is
//   delivered again, and A is released at the end of that frame.
// A replaceScene during a fade takes effect when the running fade ends; replacing the running
// scene with itself does nothing.
// The first scene (runFirstScene) is entered and its transition finished at once.
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/geometry.h"
#include "engine/loop_state.h"
#include "engine/scene.h"

namespace engine {

enum class FitPolicy { ExactFit };

class SceneController {
 public:
  static SceneController& instance();

  // The platform view: its name and size in pixels.
  bool hasView() const { return hasView_; }
  void createView(const std::string& name, Size pixels);
  const std::string& viewName() const { return viewName_; }
  // The host's window size in pixels; may change at any time (window resized).
  void setWindowSizeInPixels(Size pixels);
  Size windowSizeInPixels() const { return windowPixels_; }
  void setStatisticsShown(bool shown) { statisticsShown_ = shown; }
  bool statisticsShown() const { return statisticsShown_; }

  void setFrameInterval(double seconds);
  double frameInterval() const { return frameInterval_; }
  void setDesignResolution(Size design, FitPolicy policy);
  Size designSize() const { return LoopState::visibleSize_; }
  // Exact fit: the visible size is the design size.
  Size visibleSize() const { return LoopState::visibleSize_; }
  // Pixels per design point on each axis.
  float viewScaleX() const;
  float viewScaleY() const;
  // Window pixels (y down, origin top left) to design points (y up).
  Point pixelsToDesign(Point pixels) const;

  void runFirstScene(const Ref<Scene>& scene);
  void replaceScene(const Ref<Scene>& scene, double fadeSeconds);
  Scene* runningScene() const { return running_.get(); }
  // The scene a fade is going to, or null.
  Scene* incomingScene() const { return incoming_.get(); }
  bool fading() const { return incoming_ != nullptr; }
  // 0..1 through the current fade.
  double fadeProgress() const;

  // Background / foreground: a stopped loop advances nothing but the host clock.
  void stopFrameLoop();
  void startFrameLoop();
  bool frameLoopRunning() const { return loopRunning_; }
  // Asks the host to end the process with `status`.
  void end(int status = 0);
  // Thread-safe: other threads read it to refuse work once the game is over.
  bool ended() const { return ended_.load(); }
  int endStatus() const { return endStatus_; }

  // One host frame of frameInterval() seconds.
  void advanceFrame();
  // Host time in seconds since the first frame (counts the background too).
  double hostTime() const { return hostTime_; }
  uint64_t frameCount() const { return LoopState::frame_; }

  // Runs `task` on the main thread at the start of the next frame (thread-safe). For the
  // engine's own workers, whose jobs are counted: every task posted runs.
  void post(std::function<void()> task);

  // Tasks from threads the engine does not own (a Java VM's), which may post at any rate and at
  // any time, during the process's exit too. At most kMaxOutsideTasks wait: past that the newest
  // is dropped, so what was taken runs in order and a flood costs no memory. None is taken once
  // the game has ended (end()) until reset(). At most kOutsideTasksPerFrame run in one frame, in
  // the order they came, so frames go on under a flood.
  static constexpr std::size_t kMaxOutsideTasks = 128;
  static constexpr std::size_t kOutsideTasksPerFrame = 16;
  struct OutsidePost {
    enum Outcome { Queued, QueueFull, GameEnded } outcome;
    // Not queued, and the first since the queue was last empty or the game ended: a caller
    // that logs its drops logs this one, one line per burst.
    bool firstDrop;
  };
  // Thread-safe, and safe while the process exits (the queue is never destroyed). An empty task
  // queues nothing and only asks what a task would meet, so a caller can look before it builds
  // a costly one (counted as a drop when it would have been dropped).
  OutsidePost postFromOutside(std::function<void()> task);
  // True on the main thread: the one that runs the frames, or before the first frame the one
  // that made the controller (thread-safe).
  bool onMainThread() const { return std::this_thread::get_id() == mainThread_.load(); }
  // Runs `task` at the end of the current frame, after drawing hooks (capture uses it).
  void atEndOfFrame(std::function<void()> task);
  // Called at the end of every frame, after the frame's work (the renderer hooks in here).
  void setFrameEndHook(std::function<void()> hook) { frameEndHook_ = std::move(hook); }

  // Drops every scene, action, timer, listener and task; back to a fresh controller.
  void reset();

 private:
  SceneController();
  void finishFade();
  void runPostedTasks();

  bool hasView_ = false;
  std::string viewName_;
  Size windowPixels_{960, 640};
  bool statisticsShown_ = true;
  double frameInterval_ = 1.0 / 60;
  Ref<Scene> running_;
  Ref<Scene> incoming_;
  Ref<Scene> queued_;
  double queuedFade_ = 0;
  double fadeLength_ = 0;
  double fadeElapsed_ = 0;
  uint64_t fadeStartFrame_ = 0;  // frameCount() when the running fade began
  bool loopRunning_ = true;
  std::atomic<bool> ended_{false};
  bool ending_ = false;  // the running scene is being told the game ends
  int endStatus_ = 0;
  double hostTime_ = 0;
  std::vector<std::function<void()>> endOfFrame_;
  std::atomic<std::thread::id> mainThread_{std::this_thread::get_id()};
  std::function<void()> frameEndHook_;
};

}  // namespace engine
