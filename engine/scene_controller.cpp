#include "engine/scene_controller.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "engine/action.h"
#include "engine/background_work.h"
#include "engine/events.h"
#include "engine/scheduler.h"
#include "engine/settings.h"
#include "engine/trace.h"

namespace engine {
namespace {
// Tasks posted for the main thread. Never destroyed: threads the engine does not own (and
// workers still finishing) may post while the process exits, after statics are gone.
struct PostedTasks {
  std::mutex mutex;
  std::vector<std::function<void()>> fromEngine;
  std::deque<std::function<void()>> fromOutside;
  bool closed = false;      // the game has ended: nothing more from outside
  bool dropping = false;    // a task from outside was dropped since the queue was last empty
};

PostedTasks& postedTasks() {
  static PostedTasks* tasks = new PostedTasks();
  return *tasks;
}
}  // namespace

SceneController& SceneController::instance() {
  // Never destroyed: nodes still alive at exit reach it from their destructors.
  static SceneController* controller = new SceneController();
  return *controller;
}

SceneController::SceneController() {
  // The dispatcher ranks touches by the running scene's drawing order and holds input back during
  // a fade; it asks here, as it sits below the controller.
  EventDispatcher::instance().setSceneState([] {
    const SceneController& controller = instance();
    return EventDispatcher::SceneState{controller.runningScene(), controller.fading()};
  });
}

void SceneController::createView(const std::string& name, Size pixels) {
  hasView_ = true;
  viewName_ = name;
  windowPixels_ = pixels;
}

void SceneController::setWindowSizeInPixels(Size pixels) {
  if (pixels.width > 0 && pixels.height > 0) windowPixels_ = pixels;
}

void SceneController::setFrameInterval(double seconds) {
  if (seconds > 0) frameInterval_ = seconds;
}

void SceneController::setDesignResolution(Size design, FitPolicy) {
  if (design.width > 0 && design.height > 0) LoopState::visibleSize_ = design;
}

float SceneController::viewScaleX() const { return windowPixels_.width / designSize().width; }
float SceneController::viewScaleY() const { return windowPixels_.height / designSize().height; }

Point SceneController::pixelsToDesign(Point pixels) const {
  // With a 1920x1280 window over a 960x640 design both scales are 2, so pixel (480, 320) becomes
  // (480 / 2, (1280 - 320) / 2) = (240, 480).
  return {pixels.x / viewScaleX(), (windowPixels_.height - pixels.y) / viewScaleY()};
}

void SceneController::runFirstScene(const Ref<Scene>& scene) {
  if (!scene || running_) return;
  ReleasePool::Scope scope;
  running_ = scene;
  running_->entered();
  running_->enterTransitionFinished();
}

void SceneController::replaceScene(const Ref<Scene>& scene, double fadeSeconds) {
  if (!scene) return;
  if (!running_) {
    runFirstScene(scene);
    return;
  }
  if (incoming_) {
    queued_ = scene;
    queuedFade_ = fadeSeconds;
    return;
  }
  // Fading a scene into itself would exit and clean up the scene that goes on running.
  if (scene == running_) return;
  ReleasePool::Scope scope;
  incoming_ = scene;
  fadeLength_ = std::max(0.0, fadeSeconds);
  fadeElapsed_ = 0;
  fadeStartFrame_ = LoopState::frame_;
  EventDispatcher::instance().setEnabled(false);
  running_->exitTransitionStarted();
  incoming_->entered();
}

double SceneController::fadeProgress() const {
  if (!incoming_) return 0;
  // A zero-length fade counts as complete, which also avoids dividing by zero.
  return fadeLength_ > 0 ? std::min(1.0, fadeElapsed_ / fadeLength_) : 1.0;
}

void SceneController::finishFade() {
  // Keeps the outgoing scene alive through exited() and cleanUp() once running_ points at the new
  // one.
  Ref<Scene> old = running_;
  running_ = incoming_;
  incoming_ = nullptr;
  if (old) {
    old->exited();
    old->cleanUp();
  }
  EventDispatcher::instance().setEnabled(true);
  running_->enterTransitionFinished();
  old.reset();  // deleted at the end of this frame
  if (queued_) {
    // incoming_ is already null here, so replaceScene starts a new fade instead of queueing again;
    // if next is the scene now running, it does nothing.
    Ref<Scene> next = std::move(queued_);
    queued_ = nullptr;
    replaceScene(next, queuedFade_);
  }
}

void SceneController::stopFrameLoop() {
  loopRunning_ = false;
  SettingsStore::instance().flush();
}

void SceneController::startFrameLoop() { loopRunning_ = true; }

void SceneController::end(int status) {
  // Whoever ends the game (an exit panel, the window's close), the scene up is told first, while
  // it may still send messages.
  if (!ended_ && !ending_ && running_) {
    ending_ = true;  // a scene that ends the game from its last word is not told again
    Ref<Scene> scene = running_;
    scene->gameEnding();
    const std::vector<Ref<Node>> children = scene->children();  // a copy: a call-back may change them
    for (const Ref<Node>& child : children) child->gameEnding();
    ending_ = false;
  }
  ended_ = true;
  endStatus_ = status;
  {
    PostedTasks& posted = postedTasks();
    std::lock_guard<std::mutex> lock(posted.mutex);
    posted.closed = true;
    posted.dropping = false;  // the end's refusals are a burst of their own
  }
  // On the disk before the host may end the process: not every host runs static destructors.
  SettingsStore::instance().flushAndWait();
}

void SceneController::post(std::function<void()> task) {
  PostedTasks& posted = postedTasks();
  std::lock_guard<std::mutex> lock(posted.mutex);
  posted.fromEngine.push_back(std::move(task));
}

SceneController::OutsidePost SceneController::postFromOutside(std::function<void()> task) {
  PostedTasks& posted = postedTasks();
  OutsidePost result{OutsidePost::Queued, false};
  {
    std::lock_guard<std::mutex> lock(posted.mutex);
    if (posted.closed) {
      result.outcome = OutsidePost::GameEnded;
    } else if (posted.fromOutside.size() >= kMaxOutsideTasks) {
      result.outcome = OutsidePost::QueueFull;
    } else {
      if (task) posted.fromOutside.push_back(std::move(task));
      return result;
    }
    result.firstDrop = !posted.dropping;
    posted.dropping = true;
  }
  return result;  // a dropped task is destroyed here, outside the lock
}

void SceneController::atEndOfFrame(std::function<void()> task) { endOfFrame_.push_back(std::move(task)); }

void SceneController::runPostedTasks() {
  PostedTasks& posted = postedTasks();
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard<std::mutex> lock(posted.mutex);
    tasks.swap(posted.fromEngine);
    const std::size_t taken = std::min(posted.fromOutside.size(), kOutsideTasksPerFrame);
    for (std::size_t i = 0; i < taken; ++i) {
      tasks.push_back(std::move(posted.fromOutside.front()));
      posted.fromOutside.pop_front();
    }
    if (posted.fromOutside.empty()) posted.dropping = false;
  }
  for (auto& task : tasks) task();
}

void SceneController::advanceFrame() {
  mainThread_.store(std::this_thread::get_id());
  BackgroundWork::releaseHeld();  // what the last frame asked, where no host did after drawing it
  ReleasePool::Scope scope;
  hostTime_ += frameInterval_;
  ++LoopState::frame_;
  Trace::setTime(hostTime_);
  if (loopRunning_ && !ended_) {
    const double dt = frameInterval_;
    runPostedTasks();
    Scheduler::instance().tick(dt);
    ActionRunner::instance().tick(dt);
    // A fade started during this frame counts from the next one, as the new scene's actions do.
    if (incoming_ && LoopState::frame_ > fadeStartFrame_) {
      fadeElapsed_ += dt;
      if (fadeElapsed_ + 1e-9 >= fadeLength_) finishFade();
    }
    if (frameEndHook_) frameEndHook_();
    auto tasks = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& task : tasks) task();
  }
  // Also in the background: a change made there must not wait for the foreground to be saved.
  SettingsStore::instance().flush();
}

void SceneController::reset() {
  {
    ReleasePool::Scope scope;
    if (incoming_) {
      incoming_->exited();
      incoming_->cleanUp();
    }
    if (running_) {
      running_->exited();
      running_->cleanUp();
    }
    incoming_ = nullptr;
    running_ = nullptr;
    queued_ = nullptr;
    endOfFrame_.clear();
    std::vector<std::function<void()>> dropped;
    std::deque<std::function<void()>> droppedFromOutside;
    {
      PostedTasks& posted = postedTasks();
      std::lock_guard<std::mutex> lock(posted.mutex);
      dropped.swap(posted.fromEngine);
      droppedFromOutside.swap(posted.fromOutside);
      posted.closed = false;
      posted.dropping = false;
    }
    ActionRunner::instance().clear();
    Scheduler::instance().clear();
    EventDispatcher::instance().clear();
  }
  hasView_ = false;
  viewName_.clear();
  windowPixels_ = {960, 640};
  statisticsShown_ = true;
  frameInterval_ = 1.0 / 60;
  LoopState::visibleSize_ = LoopState::kDefaultVisibleSize;
  loopRunning_ = true;
  ended_ = false;
  endStatus_ = 0;
  hostTime_ = 0;
  LoopState::frame_ = 0;
  fadeStartFrame_ = 0;
  frameEndHook_ = nullptr;
  Trace::setTime(0);
}

}  // namespace engine
