#include "engine/scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/loop_state.h"
#include "engine/node.h"

namespace engine {

struct Scheduler::Timer {
  const Node* owner;
  WeakRef<Node> alive;
  std::string key;  // "" for the per-frame update
  bool isUpdate = false;
  bool repeats = false;
  double interval = 0;
  double elapsed = 0;
  std::function<void()> once;
  std::function<void(double)> repeating;
  uint64_t frame = 0;  // the frame it was made in; it counts from the next one
  bool removed = false;
};

// Marks a sweep or a tick in progress: timers are then only marked, never deleted.
struct Scheduler::Busy {
  explicit Busy(Scheduler& s) : scheduler(s) { ++scheduler.busy_; }
  ~Busy() { --scheduler.busy_; }
  Scheduler& scheduler;
};

Scheduler& Scheduler::instance() {
  // Never destroyed: nodes still alive at exit reach it from their destructors.
  static Scheduler* scheduler = [] {
    Node::setDropper(Node::Keeper::Timers, [](Node* node) { instance().removeAll(node); });
    return new Scheduler();
  }();
  return *scheduler;
}

namespace {
uint64_t currentFrame() { return LoopState::frame(); }
}  // namespace

void Scheduler::once(Node* owner, const std::string& key, double delay, std::function<void()> callback) {
  remove(owner, key);
  auto* t = new Timer{owner, WeakRef<Node>(owner), key, false, false, delay, 0, std::move(callback), {}};
  t->frame = currentFrame();
  timers_.push_back(t);
}

void Scheduler::repeating(Node* owner, const std::string& key, double interval, std::function<void(double)> callback) {
  remove(owner, key);
  auto* t = new Timer{owner, WeakRef<Node>(owner), key, false, true, interval, 0, {}, std::move(callback)};
  t->frame = currentFrame();
  timers_.push_back(t);
}

void Scheduler::update(Node* owner, std::function<void(double)> callback) {
  {
    Busy busy(*this);
    for (std::size_t i = 0; i < timers_.size(); ++i)
      if (timers_[i]->owner == owner && timers_[i]->isUpdate && !timers_[i]->removed) drop(timers_[i]);
  }
  auto* t = new Timer{owner, WeakRef<Node>(owner), "", true, true, 0, 0, {}, std::move(callback)};
  t->frame = currentFrame();
  timers_.push_back(t);
  sweep();
}

void Scheduler::drop(Timer* t) {
  t->removed = true;
  // Released now, so nothing the closure holds outlives its removal. A running call-back is
  // a copy, so this is safe from inside it too.
  auto once = std::move(t->once);
  auto repeating = std::move(t->repeating);
  t->once = nullptr;
  t->repeating = nullptr;
}

void Scheduler::remove(Node* owner, const std::string& key) {
  {
    Busy busy(*this);
    for (std::size_t i = 0; i < timers_.size(); ++i) {
      Timer* t = timers_[i];
      if (t->owner == owner && !t->isUpdate && t->key == key && !t->removed) drop(t);
    }
  }
  sweep();
}

void Scheduler::removeAll(Node* owner) {
  {
    Busy busy(*this);
    for (std::size_t i = 0; i < timers_.size(); ++i)
      if (timers_[i]->owner == owner && !timers_[i]->removed) drop(timers_[i]);
  }
  sweep();
}

void Scheduler::tick(double seconds) {
  // Updates first, then timers; both in the order they were made. Entries made during this
  // frame wait for the next one.
  {
    Busy busy(*this);
    const uint64_t frame = currentFrame();
    for (int pass = 0; pass < 2; ++pass) {
      for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer* t = timers_[i];
        if (t->removed || t->frame >= frame || t->isUpdate != (pass == 0)) continue;
        Node* owner = t->alive.get();
        if (!owner) {
          drop(t);
          continue;
        }
        if (!owner->running()) continue;
        Ref<Node> keep(owner);
        if (t->isUpdate) {
          auto callback = t->repeating;
          if (callback) callback(seconds);
          continue;
        }
        t->elapsed += seconds;
        if (t->elapsed + 1e-9 < t->interval) continue;
        if (t->repeats) {
          const double elapsed = t->elapsed;
          // Faster than the frame: once a frame, and the rest carried stays under one interval,
          // or it would pile up frame after frame.
          double rest = t->interval > 0 ? std::max(0.0, t->elapsed - t->interval) : 0;
          if (t->interval > 0 && rest >= t->interval) rest = std::fmod(rest, t->interval);
          t->elapsed = rest;
          auto callback = t->repeating;
          if (callback) callback(elapsed);
        } else {
          auto callback = std::move(t->once);
          drop(t);
          if (callback) callback();
        }
      }
    }
  }
  sweep();
}

void Scheduler::sweep() {
  if (busy_ > 0) return;
  Busy busy(*this);
  for (;;) {
    auto dead = std::stable_partition(timers_.begin(), timers_.end(), [](Timer* t) { return !t->removed; });
    if (dead == timers_.end()) return;
    std::vector<Timer*> gone(dead, timers_.end());
    timers_.erase(dead, timers_.end());
    for (Timer* t : gone) delete t;
  }
}

void Scheduler::clear() {
  {
    Busy busy(*this);
    for (std::size_t i = 0; i < timers_.size(); ++i)
      if (!timers_[i]->removed) drop(timers_[i]);
  }
  sweep();  // during a tick, the tick's own sweep deletes them
}

// ---- a node's timers ----

void Node::scheduleOnce(const std::string& key, double delay, std::function<void()> callback) {
  Scheduler::instance().once(this, key, delay, std::move(callback));
}
void Node::scheduleRepeating(const std::string& key, double interval, std::function<void(double)> callback) {
  Scheduler::instance().repeating(this, key, interval, std::move(callback));
}
void Node::unschedule(const std::string& key) { Scheduler::instance().remove(this, key); }
void Node::unscheduleAll() { Scheduler::instance().removeAll(this); }
void Node::scheduleUpdate(std::function<void(double)> update) { Scheduler::instance().update(this, std::move(update)); }

}  // namespace engine
