#pragma once
// Timers and per-frame updates owned by nodes; driven by the scene controller each frame.
// A node's timers wait while the node is not running, and go for good at its clean-up.
#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"

namespace engine {

class Node;

class Scheduler {
 public:
  static Scheduler& instance();
  void once(Node* owner, const std::string& key, double delay, std::function<void()> callback);
  void repeating(Node* owner, const std::string& key, double interval, std::function<void(double)> callback);
  void update(Node* owner, std::function<void(double)> callback);
  // Removing releases the closures before the call returns.
  void remove(Node* owner, const std::string& key);
  void removeAll(Node* owner);
  // Updates first (in the order added), then timers that are due. Timers and updates made
  // during a frame (LoopState::frame()) start counting with the next one.
  void tick(double seconds);
  // Drops everything; safe from inside a call-back.
  void clear();

 private:
  struct Timer;
  struct Busy;
  void drop(Timer* timer);
  void sweep();
  std::vector<Timer*> timers_;
  int busy_ = 0;  // ticks and sweeps in progress
};

}  // namespace engine
