#pragma once
// Actions: timed changes run on a node (move, scale, fade, delays, sequences, call-backs...).
//
// Timing, on the frame clock:
// - An action run during frame N is first advanced in frame N + 1, by that frame's interval.
//   So a delay of 0 ends in the next frame.
// - A finished step hands its leftover time to the next step of its sequence in the same
//   frame; instant steps (call-backs) take no time.
// - On a node that is not running, an action waits and starts advancing once the node is
//   entered; it captures its start values (where a move-by starts from) when it starts.
// - stopAllActions(), and removing a node with clean-up, stop its actions for good: their
//   call-backs never run again and their closures are released.
#include <functional>
#include <initializer_list>
#include <limits>
#include <vector>

#include "engine/geometry.h"
#include "engine/object.h"

namespace engine {

class Node;

class Action : public Object {
 public:
  static constexpr double kForever = std::numeric_limits<double>::infinity();

  // Seconds; 0 for instant steps, kForever for actions that never end.
  double duration() const { return duration_; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  // The node it runs on; null until it starts.
  Node* target() const { return target_; }

  // Binds the action to its target and rewinds it. Captures start values (a move-by's
  // starting point, for example).
  virtual void start(Node* target);
  // Advances by `seconds`; returns true once finished. leftover() then holds unused time.
  virtual bool step(double seconds);
  // Applies the action at `progress` 0..1 of its duration (finite actions).
  virtual void update(double progress);
  // Stops for good: no further update or call-back.
  virtual void stop() { stopped_ = true; }
  bool stopped() const { return stopped_; }
  bool finished() const { return finished_; }
  double leftover() const { return leftover_; }
  double elapsed() const { return elapsed_; }
  // A fresh, unstarted copy (repeat uses it, and a caller may run one action twice).
  virtual Ref<Action> copy() const = 0;

 protected:
  explicit Action(double duration) : duration_(duration) {}

  double duration_;
  double elapsed_ = 0;
  double leftover_ = 0;
  bool finished_ = false;
  bool stopped_ = false;
  bool started_ = false;
  int tag_ = -1;
  Node* target_ = nullptr;
};

enum class Ease {
  Linear,
  SineIn, SineOut, SineInOut,
  QuadIn, QuadOut, QuadInOut,
  CubicIn, CubicOut, CubicInOut,
  ExponentialIn, ExponentialOut, ExponentialInOut,
  BackIn, BackOut, BackInOut,
  ElasticIn, ElasticOut, ElasticInOut,
  BounceIn, BounceOut, BounceInOut,
};
// The eased value of progress t in 0..1; every curve maps 0 to 0 and 1 to 1.
double easeValue(Ease ease, double t);

namespace actions {
Ref<Action> moveTo(double seconds, Point to);
Ref<Action> moveBy(double seconds, Point by);
Ref<Action> scaleTo(double seconds, float scale);
Ref<Action> scaleTo(double seconds, float scaleX, float scaleY);
Ref<Action> scaleBy(double seconds, float factor);
Ref<Action> scaleBy(double seconds, float factorX, float factorY);
Ref<Action> rotateTo(double seconds, float degrees);
Ref<Action> rotateBy(double seconds, float degrees);
Ref<Action> fadeIn(double seconds);
Ref<Action> fadeOut(double seconds);
Ref<Action> fadeTo(double seconds, uint8_t opacity);
Ref<Action> tintTo(double seconds, Color color);
Ref<Action> tintBy(double seconds, int dr, int dg, int db);
Ref<Action> delay(double seconds);
// Runs one step after the other; a null step is skipped.
Ref<Action> sequence(std::initializer_list<Ref<Action>> steps);
Ref<Action> sequence(std::vector<Ref<Action>> steps);
// Runs its steps side by side; lasts as long as the longest.
Ref<Action> spawn(std::initializer_list<Ref<Action>> steps);
Ref<Action> spawn(std::vector<Ref<Action>> steps);
Ref<Action> repeat(const Ref<Action>& action, unsigned times);
Ref<Action> forever(const Ref<Action>& action);
// An instant step that calls `callback` once.
Ref<Action> callback(std::function<void()> callback);
// Plays `action` (finite) along the easing curve.
Ref<Action> eased(Ease ease, const Ref<Action>& action);
// Bar-type progress nodes only (progress_bar.h); other targets are left alone.
Ref<Action> progressTo(double seconds, float percent);
Ref<Action> show();
Ref<Action> hide();
Ref<Action> place(Point at);
// Removes the target from its parent, with clean-up.
Ref<Action> removeSelf();
}  // namespace actions

// Steps the actions of every running node; one per process, driven by the scene controller.
class ActionRunner {
 public:
  static ActionRunner& instance();
  // The action starts (binds to its target, captures start values) when first advanced.
  void add(Node* target, const Ref<Action>& action);
  // Removing stops the actions at once: their closures are released before the call returns.
  void removeAll(Node* target);
  void remove(Node* target, Action* action);
  void removeByTag(Node* target, int tag);
  std::size_t count(const Node* target) const;
  // Advances, in the order they were run, every action whose target is running and that was
  // run before this frame (LoopState::frame()) began.
  void tick(double seconds);
  // Stops and drops everything (tests, shutdown); safe from inside a call-back.
  void clear();

 private:
  struct Entry;
  struct Busy;
  void stop(Entry* entry);
  void sweep();
  std::vector<Entry*> entries_;
  int busy_ = 0;  // ticks and sweeps in progress
};

}  // namespace engine
